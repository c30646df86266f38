// The texts of a records run: keeping a copy as records and its refusals,
// the bar's lines while the run lasts, the pile's tails and the run's tally.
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
// Where the Next key, not ⌘V, moves the Flow on.
inline constexpr std::string_view blankByNext = "A blank cell: nothing to paste. Next moves on.";
inline constexpr std::string_view empty = "Empty";
inline constexpr std::string_view redo = "Redo This Record";
inline constexpr std::string_view skip = "Skip This Record";
inline constexpr std::string_view over = "The run is over. ⌘V is back to normal.";

// "1 record", "0 records".
std::string records(int64_t count);
// "1 value", "5 values".
std::string values(int64_t count);
// "Row 3 of 10 starts here."
std::string rowStarts(int64_t row, int64_t of);
// "Row 3 of 10."
std::string row(int64_t row, int64_t of);
// What became of a record, at a row's end; none while it waits or is current.
std::optional<std::string> tail(RecordState state);
// The outcome of a finished run: "All 5 records sent", "5 records: 3 sent, 1 skipped, 1 to redo".
std::string tally(const RecordsBoard& board);

// Always "rows", also for one: the sentence counts the table's rows.
std::string noRoom(int64_t records, int64_t room);

// What hidden pile items hold of a records run, naming at most `names`
// records; none when no item stands for a record.
std::optional<std::string> far(std::span<const PileItem> items, int64_t names);
// The same for items held elsewhere, without copying them.
std::optional<std::string> far(std::span<const PileItem* const> items, int64_t names);

}  // namespace tavilune::kit::RecordWords
