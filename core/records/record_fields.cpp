// Field-by-field pasting of records: the session reports each field sent,
// and Back first steps the record in progress back by one field.
#include "core/records/record_fields.h"

#include <algorithm>

namespace tavilune::core {

RecordFieldSent record_field_sent(FlowEngine& flow, std::string_view id, std::uint32_t field) {
  const auto position = flow.position_of(id);
  if (!position) return record_field::NotHandled{};
  if (!flow.sequence()[*position].copy.record) return record_field::NotHandled{};
  RecordData& record = flow.record_at(*position);
  if (record.next != field) return record_field::Stale{};
  ++record.next;
  flow.discard_undo();
  if (record.next >= record.fields.size()) return record_field::NotHandled{};
  return record_field::Advanced{flow.sequence()[*position].copy};
}

std::optional<ClipboardEntry> step_back_a_field(FlowEngine& flow) {
  if (const auto next = flow.next_position()) {
    const ClipboardEntry& entry = flow.sequence()[*next].copy;
    if (entry.record && entry.record->next > 0) {
      --flow.record_at(*next).next;
      flow.discard_undo();
      return entry;
    }
  }
  std::optional<ClipboardEntry> back = flow.step_back();
  if (!back) return std::nullopt;
  const auto position = flow.position_of(back->id);
  if (!position) return back;
  if (!flow.sequence()[*position].copy.record) return back;
  RecordData& record = flow.record_at(*position);
  record.to_redo = false;
  // A record that was done comes back with its last field waiting.
  const std::uint32_t last =
      record.fields.empty() ? 0 : static_cast<std::uint32_t>(record.fields.size() - 1);
  record.next = std::min(record.next, last);
  return flow.sequence()[*position].copy;
}

}  // namespace tavilune::core
