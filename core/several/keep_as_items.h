// Reading a waiting copy of the Flow, and keeping one that reads as several
// items as one copy per item in its place, as one undoable step.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "core/flow/flow_engine.h"
#include "core/several/reading.h"

namespace tavilune::core::several {

// The position and reading of a waiting copy with a table text; a copy that
// is not text, rich text or a link never reads as items.
std::optional<std::pair<std::size_t, Reading>> read_at(const FlowEngine& flow, std::string_view id);

// How a waiting copy reads as a table, when its reading is records.
std::optional<records::TableShape> table_shape(const FlowEngine& flow, std::string_view id);

namespace keep_items {
struct Kept {
  SeveralKind kind = SeveralKind::Lines;
  std::uint64_t items = 0;
  std::uint64_t blank = 0;
  bool operator==(const Kept&) const = default;
};
struct NotSeveral {
  bool operator==(const NotSeveral&) const = default;
};
struct Locked {
  bool operator==(const Locked&) const = default;
};
struct NoRoom {
  std::uint64_t items = 0;
  std::uint64_t room = 0;
  bool operator==(const NoRoom&) const = default;
};
struct TooLarge {
  bool operator==(const TooLarge&) const = default;
};
}  // namespace keep_items

using KeepItemsAnswer = std::variant<keep_items::Kept, keep_items::NotSeveral, keep_items::Locked,
                                     keep_items::NoRoom, keep_items::TooLarge>;

KeepItemsAnswer keep_as_items(FlowEngine& flow, std::string_view id);

}  // namespace tavilune::core::several
