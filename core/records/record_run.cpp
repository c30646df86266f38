// Editing a records run: skip a record, flag it to be done again, stop every
// record that waits, redo one from its first field, and start over.
#include "core/records/record_run.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/check.h"
#include "base/saturating.h"

namespace tavilune::core::records {
namespace {

bool is_record_at(const FlowEngine& flow, std::size_t position) {
  return flow.sequence()[position].copy.record.has_value();
}

// Brings a record that its paste took out of the list back in, behind, at
// its old place; answers where it stands.
std::optional<std::size_t> bring_back_pasted(FlowEngine& flow, std::string_view id) {
  const auto& records = flow.state().list.paste_records;
  const auto paste = std::ranges::find_if(records, [&](const PasteRecord& r) {
    return r.id == id && r.entry && r.entry->record;
  });
  if (paste == records.end()) return std::nullopt;
  flow.take_undo_snapshot();
  return flow.put_back_kept(static_cast<std::size_t>(paste - records.begin()), Place::Behind);
}

}  // namespace

bool skip_record(FlowEngine& flow, std::string_view id) {
  const std::optional<std::size_t> p = flow.position_of(id);
  if (!p || !flow.is_waiting(*p) || !is_record_at(flow, *p)) return false;
  flow.take_undo_snapshot();
  flow.put_behind(*p, true);
  return true;
}

bool flag_record(FlowEngine& flow, std::string_view id) {
  const std::optional<std::size_t> p = flow.position_of(id);
  if (!p || !is_record_at(flow, *p)) return false;
  if (flow.sequence()[*p].copy.record->to_redo && !flow.is_waiting(*p)) return false;
  flow.take_undo_snapshot();
  if (flow.is_waiting(*p)) flow.put_behind(*p, false);
  flow.set_place(*p, Place::Behind);
  flow.record_at(*p).to_redo = true;
  return true;
}

std::uint64_t stop_records(FlowEngine& flow) {
  std::vector<std::size_t> waiting;
  const FlowSequence& sequence = flow.sequence();
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i].waiting() && sequence[i].copy.record) waiting.push_back(i);
  }
  if (waiting.empty()) return 0;
  flow.take_undo_snapshot();
  for (const std::size_t p : waiting) flow.put_behind(p, true);
  return waiting.size();
}

bool redo_record(FlowEngine& flow, std::string_view id) {
  std::optional<std::size_t> p = flow.position_of(id);
  if (!p) {
    p = bring_back_pasted(flow, id);
    if (!p) return false;
  } else {
    if (!is_record_at(flow, *p)) return false;
    const RecordData& record = *flow.sequence()[*p].copy.record;
    if (flow.is_waiting(*p) && record.next == 0 && !record.to_redo) return false;
    flow.take_undo_snapshot();
  }

  // A record redone while another is in progress follows that one, so the
  // fields being pasted are not interrupted.
  std::size_t at = *p;
  const std::optional<std::size_t> k = flow.next_position();
  if (k && *k != at && at < *k) {
    const auto& in_progress = flow.sequence()[*k].copy.record;
    if (in_progress && in_progress->next > 0) {
      flow.move_copy(at, *k);
      at = *k;
    }
  }
  flow.set_place(at, Place::Waiting);
  RecordData& record = flow.record_at(at);
  record.next = 0;
  record.to_redo = false;
  return true;
}

bool start_over_with_records(FlowEngine& flow) {
  const bool progress = std::ranges::any_of(flow.sequence(), [](const PlacedCopy& placed) {
    const auto& record = placed.copy.record;
    return record && (record->next > 0 || record->to_redo);
  });
  const bool changed = flow.start_over();
  if (!changed && progress) flow.take_undo_snapshot();
  if (!changed && !progress) return false;
  for (std::size_t i = 0; i < flow.sequence().size(); ++i) {
    if (!flow.sequence()[i].copy.record) continue;
    RecordData& record = flow.record_at(i);
    record.next = 0;
    record.to_redo = false;
  }
  return true;
}

}  // namespace tavilune::core::records
