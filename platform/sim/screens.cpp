// Displays of the simulated desktop.
#include "platform/sim/screens.h"

namespace tavilune::platform::sim {

Screens::Screens() : displays_{{1, {0, 0, 1440, 900}}} {}

std::optional<std::vector<Display>> Screens::activeDisplays() const {
  std::lock_guard guard(lock_);
  if (fails_) return std::nullopt;
  return displays_;
}

void Screens::setDisplays(std::vector<Display> displays) {
  std::lock_guard guard(lock_);
  displays_ = std::move(displays);
}

void Screens::failListing(bool fails) {
  std::lock_guard guard(lock_);
  fails_ = fails;
}

}  // namespace tavilune::platform::sim
