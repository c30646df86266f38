// One press of Next in the clipboard-only tier.
#include "kit/Environment/copy_next.h"

namespace tavilune::kit {

CopyNext::Step CopyNext::press(const std::vector<std::string>& waiting, int64_t change) const {
  if (waiting.empty()) return Nothing{};
  const bool stillThere = handed && handed->id == waiting.front() && handed->change == change;
  // Someone wrote the clipboard since, or another copy is first: hand the first one (again).
  if (!stillThere) return HandOver{waiting.front()};
  if (waiting.size() == 1) return Finish{waiting.front()};
  return MoveOn{waiting[0], waiting[1]};
}

bool CopyNext::isOnTheClipboard(const std::optional<std::string>& id, int64_t change) const {
  return handed && id && *id == handed->id && change == handed->change;
}

void CopyNext::handedOver(std::string id, int64_t change) {
  handed = Handed{std::move(id), change};
}

void CopyNext::forget() {
  handed.reset();
}

}  // namespace tavilune::kit
