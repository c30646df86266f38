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
  return flow.state().list.entries[position].record.has_value();
}

// Brings a record that its paste took out of the list back in, behind, at
// its old place; answers where it stands.
std::optional<std::size_t> bring_back_pasted(FlowEngine& flow, std::string_view id) {
  FlowList& list = flow.edit_list();
  const auto paste = std::ranges::find_if(list.paste_records, [&](const PasteRecord& r) {
    return r.id == id && r.entry && r.entry->record;
  });
  if (paste == list.paste_records.end()) return std::nullopt;
  flow.take_undo_snapshot();
  ClipboardEntry copy = std::move(*paste->entry);
  const std::size_t at = std::min<std::size_t>(paste->position, list.entries.size());
  list.paste_records.erase(paste);
  const auto offset = static_cast<std::ptrdiff_t>(at);
  list.entries.insert(list.entries.begin() + offset, std::move(copy));
  list.consumed.insert(list.consumed.begin() + offset, true);
  list.skipped.insert(list.skipped.begin() + offset, false);
  list.pasted_gone = base::saturating_sub(list.pasted_gone, 1);
  return at;
}

// Moves the copy at `from` (with its flags) to stand at `to`.
void move_copy(FlowList& list, std::size_t from, std::size_t to) {
  auto rotate = [&](auto& items) {
    const auto begin = items.begin();
    if (from < to) {
      std::rotate(begin + static_cast<std::ptrdiff_t>(from),
                  begin + static_cast<std::ptrdiff_t>(from) + 1,
                  begin + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
      std::rotate(begin + static_cast<std::ptrdiff_t>(to),
                  begin + static_cast<std::ptrdiff_t>(from),
                  begin + static_cast<std::ptrdiff_t>(from) + 1);
    }
  };
  rotate(list.entries);
  rotate(list.consumed);
  rotate(list.skipped);
}

}  // namespace

void put_behind(FlowEngine& flow, std::size_t position, bool skipped) {
  FlowList& list = flow.edit_list();
  TAVILUNE_CHECK(position < list.entries.size());
  list.consumed[position] = true;
  list.skipped[position] = skipped;
  list.cursor = position + 1;
  flow.record_paste(PasteRecord{list.entries[position].id, 0, std::nullopt, skipped});
}

bool skip_record(FlowEngine& flow, std::string_view id) {
  const std::optional<std::size_t> p = flow.position_of(id);
  if (!p || !flow.is_waiting(*p) || !is_record_at(flow, *p)) return false;
  flow.take_undo_snapshot();
  put_behind(flow, *p, true);
  return true;
}

bool flag_record(FlowEngine& flow, std::string_view id) {
  const std::optional<std::size_t> p = flow.position_of(id);
  if (!p || !is_record_at(flow, *p)) return false;
  if (flow.state().list.entries[*p].record->to_redo && !flow.is_waiting(*p)) return false;
  flow.take_undo_snapshot();
  if (flow.is_waiting(*p)) put_behind(flow, *p, false);
  FlowList& list = flow.edit_list();
  list.skipped[*p] = false;
  list.entries[*p].record->to_redo = true;
  return true;
}

std::uint64_t stop_records(FlowEngine& flow) {
  std::vector<std::size_t> waiting;
  const FlowList& list = flow.state().list;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (flow.is_waiting(i) && list.entries[i].record) waiting.push_back(i);
  }
  if (waiting.empty()) return 0;
  flow.take_undo_snapshot();
  for (const std::size_t p : waiting) put_behind(flow, p, true);
  return waiting.size();
}

bool redo_record(FlowEngine& flow, std::string_view id) {
  std::optional<std::size_t> p = flow.position_of(id);
  if (!p) {
    p = bring_back_pasted(flow, id);
    if (!p) return false;
  } else {
    if (!is_record_at(flow, *p)) return false;
    const RecordData& record = *flow.state().list.entries[*p].record;
    if (flow.is_waiting(*p) && record.next == 0 && !record.to_redo) return false;
    flow.take_undo_snapshot();
  }

  // A record redone while another is in progress follows that one, so the
  // fields being pasted are not interrupted.
  FlowList& list = flow.edit_list();
  std::size_t at = *p;
  const std::optional<std::size_t> k = flow.next_position();
  if (k && *k != at && list.entries[*k].record && list.entries[*k].record->next > 0 && at < *k) {
    move_copy(list, at, *k);
    at = *k;
  }
  list.consumed[at] = false;
  list.skipped[at] = false;
  list.entries[at].record->next = 0;
  list.entries[at].record->to_redo = false;
  return true;
}

bool start_over_with_records(FlowEngine& flow) {
  const FlowList& list = flow.state().list;
  const bool progress = std::ranges::any_of(list.entries, [](const ClipboardEntry& copy) {
    return copy.record && (copy.record->next > 0 || copy.record->to_redo);
  });
  const bool changed = flow.start_over();
  if (!changed && progress) flow.take_undo_snapshot();
  if (!changed && !progress) return false;
  for (ClipboardEntry& copy : flow.edit_list().entries) {
    if (!copy.record) continue;
    copy.record->next = 0;
    copy.record->to_redo = false;
  }
  return true;
}

}  // namespace tavilune::core::records
