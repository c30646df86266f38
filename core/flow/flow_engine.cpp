// The Flow's capture decision, consumption in all its forms, the paste records
// behind Back and Repeat, and the queries and counters over the list.
#include "core/flow/flow_engine.h"

#include <algorithm>

#include "base/check.h"
#include "base/overloaded.h"
#include "base/saturating.h"
#include "core/item/random_id.h"

namespace tavilune::core {

FlowEngine::FlowEngine(Settings settings) {
  state_.settings = std::move(settings);
}

// Replaces the whole state but the settings. Paste records, undo and the previous Flow don't carry
// over, so after a load step_back and repeat_last work from the copies' places alone, while
// pasted_gone stays as loaded.
void FlowEngine::install_loaded_flow(FlowList list, bool enabled, bool locked) {
  std::vector<PlacedCopy> copies(list.sequence.begin(), list.sequence.end());
  for (PlacedCopy& placed : copies) {
    // The size a loaded copy counts is always that of the bytes it holds.
    placed.copy.recompute_size();
    placed.copy.learn_kind();
    // Capture refuses sensitive copies, so a loaded list must not hold one either.
    TAVILUNE_CHECK(!placed.copy.is_sensitive());
  }
  // Rebuilt from the corrected copies; the cursor is read from the old sequence before the
  // assignment replaces it.
  list.sequence = FlowSequence(std::move(copies), list.sequence.cursor());
  list.paste_records.clear();
  state_.list = std::move(list);
  state_.enabled = enabled;
  state_.locked = locked;
  state_.undo.reset();
  state_.previous.reset();
}

std::uint64_t FlowEngine::used() const { return sequence().bytes(); }

// Brings the copy to its canonical form first, so that capture_checked measures and stores that
// form.
FlowEventKind FlowEngine::capture(ClipboardEntry incoming) {
  ClipboardEntry entry = incoming.with_canonical_representations();
  entry.learn_kind();
  return capture_checked(std::move(entry));
}

// Expects a copy already prepared as in capture. The first three refusals come before any change
// to the state.
FlowEventKind FlowEngine::capture_checked(ClipboardEntry entry) {
  if (!state_.enabled) return flow_event::Disabled{};
  if (state_.locked) return flow_event::Locked{};
  if (entry.is_sensitive()) return flow_event::Sensitive{};

  const Limits bounds = limits();
  const std::uint64_t size = entry.estimated_size;
  if (is_finished()) {
    // A copy that starts a new Flow is measured against an empty list.
    if (size > bounds.max_memory_bytes) {
      return flow_event::LimitTooMuchMemory{size, bounds.max_memory_bytes};
    }
    // Tested before set_aside, so a copy that can't be taken leaves the finished Flow where it is.
    if (bounds.max_items == 0) return flow_event::LimitTooManyItems{};
    discard_undo();
    set_aside(entry.created_at, true);
  }

  FlowSequence& sequence = state_.list.sequence;
  if (state_.settings.full_behavior == FullBehaviorKind::DropOldest) {
    // The item limit counts waiting copies only, while used() counts the bytes of all copies in
    // the list, those behind included.
    const bool room_needed = size > bounds.max_memory_bytes ||
                             pending_count() >= bounds.max_items ||
                             size > bounds.available(used());
    if (room_needed) {
      std::vector<HeldCopy> held;
      held.reserve(sequence.size());
      // One entry per copy in list order, so an index into held is also a position in the
      // sequence.
      for (const PlacedCopy& placed : sequence) {
        held.push_back(HeldCopy{placed.copy.estimated_size, placed.waiting()});
      }
      const auto drops = bounds.drops_for_pending(held, size);
      // Erased from the back, because erasing a lower position shifts the later ones. For drops 0
      // and 2, erasing 0 first would move the copy at 2 to 1.
      for (auto it = drops.rbegin(); it != drops.rend(); ++it) sequence.erase(*it);
    }
  }
  // Asked after the drops, with the count and bytes read again, so the answer fits the list as it
  // now stands.
  const std::optional<FlowEventKind> refusal =
      std::visit(base::overloaded{
                     [](limit::Fits) -> std::optional<FlowEventKind> { return std::nullopt; },
                     [](limit::TooManyItems) -> std::optional<FlowEventKind> {
                       return flow_event::LimitTooManyItems{};
                     },
                     [](limit::TooMuchMemory memory) -> std::optional<FlowEventKind> {
                       return flow_event::LimitTooMuchMemory{memory.needed, memory.available};
                     },
                 },
                 bounds.check_add_pending(pending_count(), used(), size));
  if (refusal) return *refusal;

  // Reached only once the copy is accepted, so a refusal just above doesn't itself cost the user
  // the undo.
  discard_undo();
  // Every copy the Flow may hold again (the list, copies kept for Back, the
  // previous Flow) answers to its own id, or the saved Flow would not load.
  if (entry.id.empty() || id_in_use(entry.id)) entry.id = random_uuid_v4();
  sequence.insert(sequence.size(), std::move(entry), Place::Waiting);
  // Read after the insert, so it is at least 1 and total - 1 is the new copy's position.
  const std::uint64_t total = sequence.size();
  return flow_event::Captured{total - 1, total};
}

// A disabled or empty Flow has nothing to paste; a list with copies but none waiting is already
// complete.
ConsumeOutcome FlowEngine::consume_next() {
  auto& list = state_.list;
  FlowSequence& sequence = list.sequence;
  if (!state_.enabled || sequence.empty()) return consume_outcome::NothingToPaste{};
  const auto next = next_position();
  if (!next) return consume_outcome::AlreadyComplete{};
  const std::size_t p = *next;
  discard_undo();
  sequence.set_place(p, Place::Behind);
  sequence.set_cursor(p + 1);
  // Copied out before the erase below, as both the paste record and the answer need the content.
  ClipboardEntry clone = sequence[p].copy;
  if (state_.settings.remove_after_paste) {
    sequence.erase(p);
    // After the erase the following copy sits at p, so the cursor stays there. Pasting position 2
    // of three copies leaves two and the cursor at 2, the end.
    sequence.set_cursor(std::min<std::uint64_t>(sequence.size(), p));
    // Keeps progress steady though the list shrinks: after one of three copies is pasted and
    // removed, flow_total is still 2 + 1 = 3 and flow_done is 1.
    list.pasted_gone = base::saturating_add(list.pasted_gone, 1);
    record_paste(PasteRecord{clone.id, p, clone, false});
  } else {
    // The copy stays in the list and is found by id, so the record needs neither its content nor a
    // position.
    record_paste(PasteRecord{clone.id, 0, std::nullopt, false});
  }
  return consume_outcome::Pasted{std::move(clone), pending_count() == 0};
}

// Gives nothing for an unknown id or a copy no longer waiting. Unlike consume_next, it doesn't ask
// whether the Flow is enabled.
std::optional<ConsumeOutcome> FlowEngine::consume_entry(std::string_view id) {
  const auto position = position_of(id);
  if (!position || !is_waiting(*position)) return std::nullopt;
  ClipboardEntry clone = sequence()[*position].copy;
  const std::size_t positions[] = {*position};
  consume_positions(positions);
  return consume_outcome::Pasted{std::move(clone), pending_count() == 0};
}

// Positions must be in range and strictly ascending; both are checked before anything changes. An
// empty span returns before the undo is discarded.
void FlowEngine::consume_positions(std::span<const std::size_t> positions) {
  if (positions.empty()) return;
  auto& list = state_.list;
  FlowSequence& sequence = list.sequence;
  for (std::size_t j = 0; j < positions.size(); ++j) {
    TAVILUNE_CHECK(positions[j] < sequence.size());
    TAVILUNE_CHECK(j == 0 || positions[j - 1] < positions[j]);
  }
  discard_undo();
  for (const std::size_t p : positions) sequence.set_place(p, Place::Behind);
  if (!state_.settings.remove_after_paste) {
    // Recorded in list order, so the last copy has the newest record and Back returns it first.
    for (const std::size_t p : positions) {
      record_paste(PasteRecord{sequence[p].copy.id, 0, std::nullopt, false});
    }
    return;
  }
  // Each record keeps the place the copy takes back once the copies before it
  // in this call are back, so Back restores them one by one.
  std::vector<PasteRecord> records(positions.size());
  // Runs from the last position to the first, so an erase never shifts a position still to come.
  for (std::size_t j = positions.size(); j-- > 0;) {
    const std::size_t p = positions[j];
    ClipboardEntry removed = sequence.erase(p);
    list.pasted_gone = base::saturating_add(list.pasted_gone, 1);
    // p - j discounts the j earlier copies this call also removes. Consuming 1 and 3 of A B C D
    // records B at 1 and D at 2: Back puts D into A C at 2, then B at 1, giving A B C D. The id is
    // read before the copy is moved, as braces evaluate left to right.
    records[j] = PasteRecord{removed.id, p - j, std::move(removed), false};
  }
  for (auto& record : records) record_paste(std::move(record));
}

void FlowEngine::consume_selected(const std::vector<std::string>& ids) {
  std::vector<std::size_t> positions;
  for (const auto& id : ids) {
    if (const auto p = position_of(id)) positions.push_back(*p);
  }
  // Ids come in any order and may repeat, but consume_positions demands strictly ascending
  // positions: 4, 1, 4 becomes 1, 4.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  consume_positions(positions);
}

void FlowEngine::consume_all() {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < sequence().size(); ++i) {
    if (is_waiting(i)) positions.push_back(i);
  }
  consume_positions(positions);
}

// The count must not exceed the number of records. Pastes whose kept copy has a table record are
// first tallied by group, so that count outlives the records.
void FlowEngine::drop_oldest_paste_records(std::size_t count) {
  auto& records = state_.list.paste_records;
  const auto end = records.begin() + static_cast<std::ptrdiff_t>(count);
  for (auto it = records.begin(); it != end; ++it) {
    if (it->entry && it->entry->record) {
      ++state_.list.dropped_record_pastes[table_group(*it->entry->record)];
    }
  }
  records.erase(records.begin(), end);
}

// Keeps one record per id, newest last, then trims from the front, first by number and then by the
// bytes of the kept copies.
void FlowEngine::record_paste(PasteRecord record) {
  auto& records = state_.list.paste_records;
  std::erase_if(records, [&](const PasteRecord& r) { return r.id == record.id; });
  records.push_back(std::move(record));
  if (records.size() > kMaxPasteRecords) {
    drop_oldest_paste_records(records.size() - kMaxPasteRecords);
  }
  std::uint64_t kept = 0;
  for (const auto& r : records) kept = base::saturating_add(kept, r.entry ? r.entry->estimated_size : 0);
  std::size_t drop = 0;
  // Stops before the newest record, which stays even if its copy alone is over the limit. With a
  // limit of 100 and kept copies of 60, 30 and 50, the first goes and 80 remain.
  while (kept > state_.settings.max_memory_bytes && drop + 1 < records.size()) {
    kept -= records[drop].entry ? records[drop].entry->estimated_size : 0;
    ++drop;
  }
  drop_oldest_paste_records(drop);
}

// The copy stays in the list whatever remove_after_paste says, so the record carries no content.
void FlowEngine::put_behind(std::size_t position, bool skipped) {
  FlowSequence& sequence = state_.list.sequence;
  sequence.set_place(position, skipped ? Place::Skipped : Place::Behind);
  sequence.set_cursor(position + 1);
  record_paste(PasteRecord{sequence[position].copy.id, 0, std::nullopt, skipped});
}

std::optional<ClipboardEntry> FlowEngine::skip_next() {
  const auto next = next_position();
  if (!next) return std::nullopt;
  // Must come before put_behind, so that the snapshot holds the state from before the skip.
  take_undo_snapshot();
  put_behind(*next, true);
  return sequence()[*next].copy;
}

// A record with its own copy can always be put back. One without is stale once its copy has left
// the list, waits again, or is behind for the other reason, skipped instead of pasted or the
// reverse.
bool FlowEngine::record_is_live(const PasteRecord& record) const {
  if (record.entry) return true;
  const auto p = position_of(record.id);
  return p && sequence()[*p].behind() && sequence()[*p].skipped() == record.skipped;
}

// Takes the record at index, which must hold a copy, out of the records and returns that copy to
// the list.
std::size_t FlowEngine::put_back_kept(std::size_t index, Place place) {
  auto& list = state_.list;
  auto& records = list.paste_records;
  TAVILUNE_CHECK(index < records.size() && records[index].entry.has_value());
  PasteRecord record = std::move(records[index]);
  records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
  // The list may have shrunk since the paste, so the old position is capped at its end.
  const std::size_t p = std::min<std::size_t>(record.position, list.sequence.size());
  // Saved and set again after the insert, so the cursor is left for the caller to move.
  const std::uint64_t cursor = list.sequence.cursor();
  list.sequence.insert(p, std::move(*record.entry), place);
  list.sequence.set_cursor(cursor);
  list.pasted_gone = base::saturating_sub(list.pasted_gone, 1);
  return p;
}

// Undoes the newest live record, dropping stale ones on the way; without any, it falls back on the
// last copy in the list that no longer waits.
std::optional<ClipboardEntry> FlowEngine::step_back() {
  auto& list = state_.list;
  FlowSequence& sequence = list.sequence;
  auto& records = list.paste_records;
  while (!records.empty() && !record_is_live(records.back())) records.pop_back();
  if (!records.empty()) {
    discard_undo();
    std::size_t p = 0;
    if (records.back().entry) {
      p = put_back_kept(records.size() - 1, Place::Waiting);
    } else {
      // Present for certain, since record_is_live has just found it; read before pop_back destroys
      // the record holding the id.
      p = *position_of(records.back().id);
      records.pop_back();
      sequence.set_place(p, Place::Waiting);
    }
    sequence.set_cursor(p);
    return sequence[p].copy;
  }
  // Needed after a load, which clears the records. Goes by list position, not paste order, and
  // takes skipped copies too.
  std::optional<std::size_t> last_behind;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (!is_waiting(i)) last_behind = i;
  }
  if (!last_behind) return std::nullopt;
  discard_undo();
  sequence.set_place(*last_behind, Place::Waiting);
  sequence.set_cursor(*last_behind);
  return sequence[*last_behind].copy;
}

// Changes nothing, so stale records are passed over rather than removed as in step_back. Skips
// don't count as pastes, neither in the records nor in the fallback over the list.
std::optional<ClipboardEntry> FlowEngine::repeat_last() const {
  const auto& list = state_.list;
  for (auto it = list.paste_records.rbegin(); it != list.paste_records.rend(); ++it) {
    if (it->skipped || !record_is_live(*it)) continue;
    if (it->entry) return *it->entry;
    if (const auto* entry = entry_by_id(it->id)) return *entry;
    return std::nullopt;
  }
  for (std::size_t i = sequence().size(); i-- > 0;) {
    if (sequence()[i].place == Place::Behind) return sequence()[i].copy;
  }
  return std::nullopt;
}

// Includes copies held only by paste records, since Back can return them to the list, and looks at
// the previous Flow in the same way.
bool FlowEngine::id_in_use(std::string_view id) const {
  const auto in = [id](const FlowList& list) {
    const auto& copies = list.sequence;
    const auto& records = list.paste_records;
    return copies.holds_id(id) ||
           std::ranges::any_of(records,
                               [id](const PasteRecord& r) { return r.entry && r.entry->id == id; });
  };
  return in(state_.list) || (state_.previous && in(state_.previous->list));
}

std::optional<std::size_t> FlowEngine::next_position() const {
  return sequence().first_waiting();
}

std::optional<std::size_t> FlowEngine::position_of(std::string_view id) const {
  return sequence().position_of(id);
}

// Points into the sequence, so it must not be kept across a change to the list; null when nothing
// waits.
const ClipboardEntry* FlowEngine::peek_next() const {
  const auto next = next_position();
  return next ? &sequence()[*next].copy : nullptr;
}

const ClipboardEntry* FlowEngine::entry_by_id(std::string_view id) const {
  const auto p = position_of(id);
  return p ? &sequence()[*p].copy : nullptr;
}

std::vector<const ClipboardEntry*> FlowEngine::pending_refs() const {
  std::vector<const ClipboardEntry*> refs;
  for (const PlacedCopy& placed : sequence()) {
    if (placed.waiting()) refs.push_back(&placed.copy);
  }
  return refs;
}

std::vector<ClipboardEntry> FlowEngine::pending() const {
  std::vector<ClipboardEntry> out;
  for (const auto* entry : pending_refs()) out.push_back(*entry);
  return out;
}

std::uint64_t FlowEngine::pending_count() const { return sequence().waiting_count(); }

// Counts skipped copies along with pasted ones, but not those already removed from the list.
std::uint64_t FlowEngine::consumed_count() const {
  return sequence().size() - pending_count();
}

std::vector<std::string> FlowEngine::all_waiting_ids() const {
  std::vector<std::string> ids;
  for (const PlacedCopy& placed : sequence()) {
    if (placed.waiting()) ids.push_back(placed.copy.id);
  }
  return ids;
}

bool FlowEngine::is_complete() const {
  return state_.enabled && !sequence().empty() && pending_count() == 0;
}

// Unlike is_complete, this ignores whether the Flow is enabled and holds for a list emptied by
// remove_after_paste, where pasted_gone is the only sign that a Flow took place.
bool FlowEngine::is_finished() const {
  return (!sequence().empty() || state_.list.pasted_gone > 0) && pending_count() == 0;
}

std::uint64_t FlowEngine::flow_done() const {
  return base::saturating_add(consumed_count(), state_.list.pasted_gone);
}

std::uint64_t FlowEngine::flow_total() const {
  return base::saturating_add(total_count(), state_.list.pasted_gone);
}

}  // namespace tavilune::core
