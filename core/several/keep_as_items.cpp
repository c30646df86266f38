// Reading a waiting copy of the Flow, and keeping one that reads as several
// items as one copy per item in its place, as one undoable step.
#include "core/several/keep_as_items.h"

#include <string>
#include <vector>

<<<<<<< HEAD
#include "base/overloaded.h"
#include "core/records/table_text.h"
=======
#include "base/saturating.h"
#include "core/records/copy_replacement.h"
>>>>>>> main

namespace tavilune::core::several {

std::optional<std::pair<std::size_t, Reading>> read_at(const FlowEngine& flow,
                                                       std::string_view id) {
  const std::optional<std::size_t> position = flow.position_of(id);
  if (!position || !flow.is_waiting(*position)) return std::nullopt;
<<<<<<< HEAD
  const ClipboardEntry& copy = flow.sequence()[*position].copy;
  const std::optional<std::string> text = records::table_text(copy);
  if (!text) return std::nullopt;
  Reading reading = read(*text);
  if (std::holds_alternative<Items>(reading) && !is_textual_kind(copy.primary_kind())) {
    reading = One{};
  }
  return std::pair{*position, std::move(reading)};
=======
  std::optional<Reading> reading = read_copy(flow.state().list.entries[*position]);
  if (!reading) return std::nullopt;
  return std::pair{*position, std::move(*reading)};
>>>>>>> main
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

  const keep_items::Kept kept{items.kind, items.items.size(), items.blank()};
  std::vector<Replacement> copies;
  copies.reserve(items.items.size());
  for (const std::string& item : items.items) copies.push_back(Replacement{item});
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
