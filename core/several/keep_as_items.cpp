// Reading a waiting copy of the Flow, and keeping one that reads as several
// items as one copy per item in its place, as one undoable step.
#include "core/several/keep_as_items.h"

#include <string>
#include <vector>

#include "base/saturating.h"
#include "core/records/copy_replacement.h"

namespace tavilune::core::several {

std::optional<std::pair<std::size_t, Reading>> read_at(const FlowEngine& flow,
                                                       std::string_view id) {
  const std::optional<std::size_t> position = flow.position_of(id);
  if (!position || !flow.is_waiting(*position)) return std::nullopt;
  std::optional<Reading> reading = read_copy(flow.state().list.entries[*position]);
  if (!reading) return std::nullopt;
  return std::pair{*position, std::move(*reading)};
}

std::optional<records::TableShape> table_shape(const FlowEngine& flow, std::string_view id) {
  auto read = read_at(flow, id);
  if (!read) return std::nullopt;
  auto* table = std::get_if<Records>(&read->second);
  if (table == nullptr) return std::nullopt;
  return std::move(table->table);
}

KeepItemsAnswer keep_as_items(FlowEngine& flow, std::string_view id) {
  if (flow.locked()) return keep_items::Locked{};
  auto read = read_at(flow, id);
  if (!read || !std::holds_alternative<Items>(read->second)) return keep_items::NotSeveral{};
  const auto& [position, reading] = *read;
  const Items& items = std::get<Items>(reading);

  const std::uint64_t n = items.items.size();
  const std::uint64_t room = records::room_in_place(flow);
  if (n > room) return keep_items::NoRoom{n, room};
  const ClipboardEntry& kept = flow.state().list.entries[position];
  std::uint64_t size = 0;
  for (const std::string& item : items.items) size = base::saturating_add(size, item.size());
  if (records::grows_past_memory(flow, kept.estimated_size, size)) return keep_items::TooLarge{};

  flow.take_undo_snapshot();
  std::vector<ClipboardEntry> copies;
  copies.reserve(items.items.size());
  for (const std::string& item : items.items) {
    ClipboardEntry copy = ClipboardEntry::make(kept.created_at, {Representation::plain_text(item)});
    copy.source = kept.source;
    copies.push_back(std::move(copy));
  }
  const keep_items::Kept answer{items.kind, n, items.blank()};
  records::replace_copy(flow, position, std::move(copies));
  return answer;
}

}  // namespace tavilune::core::several
