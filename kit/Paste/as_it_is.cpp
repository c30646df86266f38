/*
 * Decides in two steps whether the pasteboard can stay as it is: readAt names the change count the
 * copy was read at, and holds compares it with the present counts.
 */
#include "kit/Paste/as_it_is.h"

namespace tavilune::kit::AsItIs {

std::optional<int64_t> readAt(const Delivery& delivery, const std::optional<LastCopy>& lastCopy) {
  if (!lastCopy || lastCopy->entryID != delivery.entryID) return std::nullopt;
  if (!delivery.isAsKept || delivery.plainText || delivery.joinLines || delivery.isARecord ||
      delivery.trigger != Trigger::next) {
    return std::nullopt;
  }
  return lastCopy->change;
}

bool holds(std::optional<int64_t> readAt, int64_t pasteboardCount,
           std::optional<int64_t> lastCopyRead, int64_t accounted) {
  // A missing count never matches, even when both are missing.
  if (!readAt || !lastCopyRead) return false;
  return *readAt == pasteboardCount && *lastCopyRead == pasteboardCount &&
         accounted == pasteboardCount;
}

}  // namespace tavilune::kit::AsItIs
