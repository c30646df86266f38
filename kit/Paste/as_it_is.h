// When a paste may leave the pasteboard untouched: it still holds exactly the
// copy being pasted, in the state in which it was read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavilune::kit::AsItIs {

enum class Trigger { next, other };

struct Delivery {
  std::string entryID;
  bool isAsKept = false;
  bool plainText = false;
  bool joinLines = false;
  bool isARecord = false;
  Trigger trigger = Trigger::other;
  bool operator==(const Delivery&) const = default;
};

struct LastCopy {
  std::string entryID;
  int64_t change = 0;
  bool operator==(const LastCopy&) const = default;
};

// The change count at which the pasted copy was read, when the paste is the
// last kept copy, as kept, asked for by the Next key.
std::optional<int64_t> readAt(const Delivery& delivery, const std::optional<LastCopy>& lastCopy);

bool holds(std::optional<int64_t> readAt, int64_t pasteboardCount,
           std::optional<int64_t> lastCopyRead, int64_t accounted);

}  // namespace tavilune::kit::AsItIs
