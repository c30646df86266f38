// Reading a waiting copy of the Flow, and keeping one that reads as several
// items as one copy per item in its place, as one undoable step.
#include "core/several/keep_as_items.h"

#include <string>
#include <vector>

#include "base/overloaded.h"

namespace tavilune::core::several {

// Gives nothing for an unknown id, a copy that is not waiting, or one that read_copy cannot read;
// callers cannot tell these apart.
std::optional<std::pair<std::size_t, Reading>> read_at(const FlowEngine& flow,
                                                       std::string_view id) {
  const std::optional<std::size_t> position = flow.position_of(id);
  if (!position || !flow.is_waiting(*position)) return std::nullopt;
  std::optional<Reading> reading = read_copy(flow.sequence()[*position].copy);
  if (!reading) return std::nullopt;
  return std::pair{*position, std::move(*reading)};
}

std::optional<records::TableShape> table_shape(const FlowEngine& flow, std::string_view id) {
  auto read = read_at(flow, id);
  if (!read) return std::nullopt;
  auto* table = std::get_if<Records>(&read->second);
  if (table == nullptr) return std::nullopt;
  // The reading is a local result, so its table can be moved out without touching the Flow.
  return std::move(table->table);
}

KeepItemsAnswer keep_as_items(FlowEngine& flow, std::string_view id) {
  // The lock is tested before the id, so a locked Flow answers Locked even for an id it does not
  // hold.
  if (flow.locked()) return keep_items::Locked{};
  auto read = read_at(flow, id);
  if (!read || !std::holds_alternative<Items>(read->second)) return keep_items::NotSeveral{};
  const auto& [position, reading] = *read;
  const Items& items = std::get<Items>(reading);

  // The counts are taken up front and returned only if the Flow answers Done. Blank items are
  // counted but not skipped: the loop below makes a replacement for each item, in order.
  const keep_items::Kept kept{items.kind, items.items.size(), items.blank()};
  std::vector<Replacement> copies;
  copies.reserve(items.items.size());
  for (const std::string& item : items.items) copies.push_back(Replacement{item});
  // Each refusal by the Flow is passed on as its own answer, so the caller can tell lack of room
  // from excess size.
  return std::visit(
      base::overloaded{
          [&](replaced::Done) -> KeepItemsAnswer { return kept; },
          [](replaced::NoRoom no_room) -> KeepItemsAnswer {
            return keep_items::NoRoom{no_room.copies, no_room.room};
          },
          [](replaced::TooLarge) -> KeepItemsAnswer { return keep_items::TooLarge{}; },
      },
      flow.replace_waiting(position, std::move(copies)));
}

}  // namespace tavilune::core::several
