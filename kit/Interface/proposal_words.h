// The texts of keeping a copy as items: its outcome and its refusals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/Interface/items_offer.h"

namespace tavilune::kit::ProposalWords {

inline constexpr std::string_view yes = "Yes";
inline constexpr std::string_view otherwise = "Otherwise 1 item. Split is also in the Flow.";
inline constexpr std::string_view notKept = "Not kept as items";
inline constexpr std::string_view gone = "That copy is no longer waiting as it was.";
inline constexpr std::string_view locked = "The Flow is locked: it keeps what it holds as it is.";
inline constexpr std::string_view tooLarge =
    "The items are larger than the room the Flow has left.";

std::string noRoom(int64_t items, int64_t room);
// "6 lines kept as 6 items, 2 empty."
std::string kept(ItemsProposal::Kind kind, int64_t items, int64_t blank);
// A count inside a sentence: zero to nine in words, any other in digits.
std::string number(int64_t count);

}  // namespace tavilune::kit::ProposalWords
