// The texts of keeping a copy as records: the refusals' title and messages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kit/Interface/pile_item.h"

namespace tavilune::kit::RecordWords {

inline constexpr std::string_view notKept = "Not kept as records";
inline constexpr std::string_view gone = "That copy is no longer waiting as it was.";
inline constexpr std::string_view locked = "The Flow is locked: it keeps what it holds as it is.";
// The reason line of a next copy that is a blank cell.
inline constexpr std::string_view blank = "A blank cell: ⌘V pastes nothing and moves on.";
inline constexpr std::string_view tooLarge = "The table is larger than the room the Flow has left.";

// Always "rows", also for one: the sentence counts the table's rows.
std::string noRoom(int64_t records, int64_t room);

// What hidden pile items hold of a records run, naming at most `names`
// records; none when no item stands for a record.
std::optional<std::string> far(std::span<const PileItem> items, int64_t names);

}  // namespace tavilune::kit::RecordWords
