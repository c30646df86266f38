// The Flow's capture decision, consumption in all its forms, the paste records
// behind Back and Repeat, and the queries and counters over the list.
#include "core/flow/flow_engine.h"

#include <algorithm>

#include "base/check.h"
#include "base/saturating.h"
#include "core/records/table_group.h"

namespace tavilune::core {

FlowEngine::FlowEngine(Settings settings) {
  state_.settings = std::move(settings);
}

void FlowEngine::install_loaded_flow(FlowList list, bool enabled, bool locked) {
  TAVILUNE_CHECK(list.consumed.size() == list.entries.size());
  TAVILUNE_CHECK(list.skipped.size() == list.entries.size());
  TAVILUNE_CHECK(list.cursor <= list.entries.size());
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    TAVILUNE_CHECK(!list.skipped[i] || list.consumed[i]);
    TAVILUNE_CHECK(!list.entries[i].is_sensitive());
    // The size a loaded copy counts is always that of the bytes it holds.
    list.entries[i].recompute_size();
  }
  list.paste_records.clear();
  state_.list = std::move(list);
  state_.enabled = enabled;
  state_.locked = locked;
  state_.undo.reset();
  state_.previous.reset();
}

void FlowEngine::remove_at(std::size_t position) {
  auto& list = state_.list;
  TAVILUNE_CHECK(position < list.entries.size());
  const auto offset = static_cast<std::ptrdiff_t>(position);
  list.entries.erase(list.entries.begin() + offset);
  list.consumed.erase(list.consumed.begin() + offset);
  list.skipped.erase(list.skipped.begin() + offset);
  if (list.cursor > position) --list.cursor;
}

void FlowEngine::insert_at(std::size_t position, ClipboardEntry entry, bool consumed,
                           bool skipped) {
  auto& list = state_.list;
  TAVILUNE_CHECK(position <= list.entries.size());
  const auto offset = static_cast<std::ptrdiff_t>(position);
  list.entries.insert(list.entries.begin() + offset, std::move(entry));
  list.consumed.insert(list.consumed.begin() + offset, consumed);
  list.skipped.insert(list.skipped.begin() + offset, skipped);
}

FlowEventKind FlowEngine::capture(ClipboardEntry incoming) {
  ClipboardEntry entry = incoming.with_canonical_representations();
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
    if (bounds.max_items == 0) return flow_event::LimitTooManyItems{};
    discard_undo();
    set_aside(entry.created_at, true);
  }

  const std::uint64_t waiting = pending_count();
  const auto& entries = state_.list.entries;
  if (state_.settings.full_behavior == FullBehaviorKind::DropOldest) {
    const bool room_needed = size > bounds.max_memory_bytes || waiting >= bounds.max_items ||
                             size > bounds.available(used());
    if (room_needed) {
      std::vector<bool> waiting_flags(entries.size());
      for (std::size_t i = 0; i < entries.size(); ++i) waiting_flags[i] = is_waiting(i);
      const auto drops = bounds.drops_for_pending(entries, waiting_flags, size);
      for (auto it = drops.rbegin(); it != drops.rend(); ++it) remove_at(*it);
    }
  }
  const LimitCheck check = bounds.check_add_pending(pending_count(), entries, size);
  if (const auto* many = std::get_if<flow_event::LimitTooManyItems>(&check)) return *many;
  if (const auto* memory = std::get_if<flow_event::LimitTooMuchMemory>(&check)) return *memory;

  discard_undo();
  insert_at(entries.size(), std::move(entry), false, false);
  const std::uint64_t total = entries.size();
  return flow_event::Captured{total - 1, total};
}

ConsumeOutcome FlowEngine::consume_next() {
  auto& list = state_.list;
  if (!state_.enabled || list.entries.empty()) return consume_outcome::NothingToPaste{};
  const auto next = next_position();
  if (!next) return consume_outcome::AlreadyComplete{};
  const std::size_t p = *next;
  discard_undo();
  list.consumed[p] = true;
  list.skipped[p] = false;
  list.cursor = p + 1;
  ClipboardEntry clone = list.entries[p];
  if (state_.settings.remove_after_paste) {
    remove_at(p);
    list.cursor = std::min<std::uint64_t>(list.entries.size(), p);
    list.pasted_gone = base::saturating_add(list.pasted_gone, 1);
    record_paste(PasteRecord{clone.id, p, clone, false});
  } else {
    record_paste(PasteRecord{clone.id, 0, std::nullopt, false});
  }
  return consume_outcome::Pasted{std::move(clone), pending_count() == 0};
}

std::optional<ConsumeOutcome> FlowEngine::consume_entry(std::string_view id) {
  const auto position = position_of(id);
  if (!position || !is_waiting(*position)) return std::nullopt;
  ClipboardEntry clone = state_.list.entries[*position];
  const std::size_t positions[] = {*position};
  consume_positions(positions);
  return consume_outcome::Pasted{std::move(clone), pending_count() == 0};
}

void FlowEngine::consume_positions(std::span<const std::size_t> positions) {
  if (positions.empty()) return;
  auto& list = state_.list;
  for (std::size_t j = 0; j < positions.size(); ++j) {
    TAVILUNE_CHECK(positions[j] < list.entries.size());
    TAVILUNE_CHECK(j == 0 || positions[j - 1] < positions[j]);
  }
  discard_undo();
  for (const std::size_t p : positions) {
    list.consumed[p] = true;
    list.skipped[p] = false;
  }
  if (!state_.settings.remove_after_paste) {
    for (const std::size_t p : positions) {
      record_paste(PasteRecord{list.entries[p].id, 0, std::nullopt, false});
    }
    return;
  }
  // Each record keeps the place the copy takes back once the copies before it
  // in this call are back, so Back restores them one by one.
  std::vector<PasteRecord> records(positions.size());
  for (std::size_t j = positions.size(); j-- > 0;) {
    const std::size_t p = positions[j];
    ClipboardEntry removed = std::move(list.entries[p]);
    remove_at(p);
    list.pasted_gone = base::saturating_add(list.pasted_gone, 1);
    records[j] = PasteRecord{removed.id, p - j, std::move(removed), false};
  }
  list.cursor = std::min<std::uint64_t>(list.cursor, list.entries.size());
  for (auto& record : records) record_paste(std::move(record));
}

void FlowEngine::consume_selected(const std::vector<std::string>& ids) {
  std::vector<std::size_t> positions;
  for (const auto& id : ids) {
    if (const auto p = position_of(id)) positions.push_back(*p);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  consume_positions(positions);
}

void FlowEngine::consume_all() {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < state_.list.entries.size(); ++i) {
    if (is_waiting(i)) positions.push_back(i);
  }
  consume_positions(positions);
}

void FlowEngine::drop_oldest_paste_records(std::size_t count) {
  auto& records = state_.list.paste_records;
  const auto end = records.begin() + static_cast<std::ptrdiff_t>(count);
  for (auto it = records.begin(); it != end; ++it) {
    if (it->entry && it->entry->record) {
      ++state_.list.dropped_record_pastes[records::table_group(*it->entry->record)];
    }
  }
  records.erase(records.begin(), end);
}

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
  while (kept > state_.settings.max_memory_bytes && drop + 1 < records.size()) {
    kept -= records[drop].entry ? records[drop].entry->estimated_size : 0;
    ++drop;
  }
  drop_oldest_paste_records(drop);
}

std::optional<ClipboardEntry> FlowEngine::skip_next() {
  const auto next = next_position();
  if (!next) return std::nullopt;
  take_undo_snapshot();
  auto& list = state_.list;
  list.consumed[*next] = true;
  list.skipped[*next] = true;
  list.cursor = *next + 1;
  record_paste(PasteRecord{list.entries[*next].id, 0, std::nullopt, true});
  return list.entries[*next];
}

bool FlowEngine::record_is_live(const PasteRecord& record) const {
  if (record.entry) return true;
  const auto p = position_of(record.id);
  return p && state_.list.consumed[*p] && state_.list.skipped[*p] == record.skipped;
}

std::optional<ClipboardEntry> FlowEngine::step_back() {
  auto& list = state_.list;
  auto& records = list.paste_records;
  while (!records.empty() && !record_is_live(records.back())) records.pop_back();
  if (!records.empty()) {
    discard_undo();
    PasteRecord record = std::move(records.back());
    records.pop_back();
    std::size_t p = 0;
    if (record.entry) {
      p = std::min<std::size_t>(record.position, list.entries.size());
      insert_at(p, std::move(*record.entry), false, false);
      list.pasted_gone = base::saturating_sub(list.pasted_gone, 1);
    } else {
      p = *position_of(record.id);
      list.consumed[p] = false;
      list.skipped[p] = false;
    }
    list.cursor = p;
    return list.entries[p];
  }
  std::optional<std::size_t> last_behind;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (!is_waiting(i)) last_behind = i;
  }
  if (!last_behind) return std::nullopt;
  discard_undo();
  list.consumed[*last_behind] = false;
  list.skipped[*last_behind] = false;
  list.cursor = *last_behind;
  return list.entries[*last_behind];
}

std::optional<ClipboardEntry> FlowEngine::repeat_last() const {
  const auto& list = state_.list;
  for (auto it = list.paste_records.rbegin(); it != list.paste_records.rend(); ++it) {
    if (it->skipped || !record_is_live(*it)) continue;
    if (it->entry) return *it->entry;
    if (const auto* entry = entry_by_id(it->id)) return *entry;
    return std::nullopt;
  }
  for (std::size_t i = list.entries.size(); i-- > 0;) {
    if (list.consumed[i] && !list.skipped[i]) return list.entries[i];
  }
  return std::nullopt;
}

std::optional<std::size_t> FlowEngine::next_position() const {
  const auto& list = state_.list;
  const std::size_t n = std::min(list.entries.size(), list.consumed.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!list.consumed[i]) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FlowEngine::position_of(std::string_view id) const {
  const auto& entries = state_.list.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].id == id) return i;
  }
  return std::nullopt;
}

const ClipboardEntry* FlowEngine::peek_next() const {
  const auto next = next_position();
  return next ? &state_.list.entries[*next] : nullptr;
}

const ClipboardEntry* FlowEngine::entry_by_id(std::string_view id) const {
  const auto p = position_of(id);
  return p ? &state_.list.entries[*p] : nullptr;
}

std::vector<const ClipboardEntry*> FlowEngine::pending_refs() const {
  const auto& list = state_.list;
  std::vector<const ClipboardEntry*> refs;
  const std::size_t n = std::min(list.entries.size(), list.consumed.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!list.consumed[i]) refs.push_back(&list.entries[i]);
  }
  return refs;
}

std::vector<ClipboardEntry> FlowEngine::pending() const {
  std::vector<ClipboardEntry> out;
  for (const auto* entry : pending_refs()) out.push_back(*entry);
  return out;
}

std::uint64_t FlowEngine::pending_count() const {
  return static_cast<std::uint64_t>(
      std::count(state_.list.consumed.begin(), state_.list.consumed.end(), false));
}

std::uint64_t FlowEngine::consumed_count() const {
  return static_cast<std::uint64_t>(
      std::count(state_.list.consumed.begin(), state_.list.consumed.end(), true));
}

std::vector<std::string> FlowEngine::all_waiting_ids() const {
  const auto& list = state_.list;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (!list.consumed[i] && !list.skipped[i]) ids.push_back(list.entries[i].id);
  }
  return ids;
}

bool FlowEngine::is_complete() const {
  return state_.enabled && !state_.list.entries.empty() && pending_count() == 0;
}

bool FlowEngine::is_finished() const {
  return (!state_.list.entries.empty() || state_.list.pasted_gone > 0) && pending_count() == 0;
}

std::uint64_t FlowEngine::flow_done() const {
  return base::saturating_add(consumed_count(), state_.list.pasted_gone);
}

std::uint64_t FlowEngine::flow_total() const {
  return base::saturating_add(total_count(), state_.list.pasted_gone);
}

}  // namespace tavilune::core
