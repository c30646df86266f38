// Where each record of the Flow stands (waiting, current, done, skipped or to
// redo) and the counts of the records run, table by table.
#include "core/records/record_state.h"

#include <algorithm>
#include <map>
#include <string>

#include "base/check.h"
#include "base/saturating.h"

namespace tavilune::core::records {
namespace {

// What one table adds to the tally: its records still in the list, the row count it was kept with,
// and the pastes that took its records out.
struct TableCount {
  std::uint64_t present = 0;
  std::uint64_t of = 0;
  std::uint64_t pasted_gone = 0;
};

// The place decides first: `to_redo` is looked at only for a record behind, where it wins over
// skipped. `next` is passed in so that a walk over the whole list looks it up just once.
RecordStateKind state_in(const FlowSequence& sequence, std::size_t position,
                         std::optional<std::size_t> next) {
  const PlacedCopy& placed = sequence[position];
  TAVILUNE_CHECK(placed.copy.record.has_value());
  if (placed.behind()) {
    if (placed.copy.record->to_redo) return RecordStateKind::ToRedo;
    return placed.skipped() ? RecordStateKind::Skipped : RecordStateKind::Done;
  }
  // With no next copy `next` is empty and equals no position, so the answer is `Waiting`.
  return next == position ? RecordStateKind::Current : RecordStateKind::Waiting;
}

}  // namespace

RecordStateKind state_at(const FlowEngine& flow, std::size_t position) {
  return state_in(flow.sequence(), position, flow.next_position());
}

std::optional<RecordStateKind> record_state(const FlowEngine& flow, std::string_view id) {
  const std::optional<std::size_t> position = flow.position_of(id);
  // Ruling out plain copies here keeps `state_at` from failing its check.
  if (!position || !flow.sequence()[*position].copy.record) return std::nullopt;
  return state_at(flow, *position);
}

// The answers point into the flow's own list, so they must not be used after the flow changes.
std::vector<RecordRef> records(const FlowEngine& flow) {
  const FlowSequence& sequence = flow.sequence();
  const std::optional<std::size_t> next = flow.next_position();
  std::vector<RecordRef> out;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const ClipboardEntry& copy = sequence[i].copy;
    if (copy.record) out.push_back(RecordRef{&copy, &*copy.record, state_in(sequence, i, next)});
  }
  return out;
}

// Null when nothing is next, and also when the next copy is a plain one, even if records wait
// after it.
const ClipboardEntry* current_record(const FlowEngine& flow) {
  const ClipboardEntry* next = flow.peek_next();
  return next != nullptr && next->record ? next : nullptr;
}

RecordsTally records_tally(const FlowEngine& flow) {
  RecordsTally tally;
  std::uint64_t done = 0;
  std::map<std::string, TableCount> tables;
  for (const RecordRef& ref : records(flow)) {
    switch (ref.state) {
      case RecordStateKind::Waiting:
      case RecordStateKind::Current:
        ++tally.waiting;
        break;
      case RecordStateKind::Done:
        ++done;
        break;
      case RecordStateKind::Skipped:
        ++tally.skipped;
        break;
      case RecordStateKind::ToRedo:
        ++tally.to_redo;
        break;
    }
    TableCount& table = tables[table_group(*ref.record)];
    // The old count is 0 only for the first record seen of a table, so `of` is taken from that
    // one.
    if (table.present++ == 0) table.of = ref.record->of;
  }

  // A record the paste took out of the list is kept whole in its paste
  // record, or counted by table once that paste record is dropped.
  const FlowList& list = flow.state().list;
  for (const PasteRecord& paste : list.paste_records) {
    if (!paste.entry || !paste.entry->record) continue;
    // Looked up without adding: a table with no record left in the list has no entry here, and its
    // pastes count nowhere.
    const auto table = tables.find(table_group(*paste.entry->record));
    if (table != tables.end()) ++table->second.pasted_gone;
  }
  for (const auto& [group, count] : list.dropped_record_pastes) {
    const auto table = tables.find(group);
    if (table != tables.end()) table->second.pasted_gone += count;
  }

  tally.sent = done;
  for (const auto& [group, table] : tables) {
    // Pastes count only up to the rows missing from the list: with 5 rows, 3 present and 4 pastes,
    // 2 are added. If more records are present than `of`, the saturating subtraction gives 0
    // rather than wrapping round.
    tally.sent += std::min(table.pasted_gone, base::saturating_sub(table.of, table.present));
  }
  // Summed last, once `sent` holds both the records done in the list and those gone from it.
  tally.total = tally.waiting + tally.skipped + tally.to_redo + tally.sent;
  return tally;
}

}  // namespace tavilune::core::records
