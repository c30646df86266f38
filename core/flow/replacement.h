// One waiting copy replaced by several text copies in its place, as splitting
// it, keeping it as records and keeping it as items do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/item/record_data.h"

namespace tavilune::core {

// One copy to put in the replaced copy's place: its text and the record it
// carries, if any. It takes the replaced copy's time and source.
struct Replacement {
  std::string text;
  std::optional<RecordData> record = std::nullopt;
};

namespace replaced {
struct Done {
  bool operator==(const Done&) const = default;
};
// More copies than may wait in the replaced copy's place.
struct NoRoom {
  std::uint64_t copies = 0;
  std::uint64_t room = 0;
  bool operator==(const NoRoom&) const = default;
};
// The copies would take the Flow past its memory bound.
struct TooLarge {
  bool operator==(const TooLarge&) const = default;
};
}  // namespace replaced

using ReplaceAnswer = std::variant<replaced::Done, replaced::NoRoom, replaced::TooLarge>;

}  // namespace tavilune::core
