#include "platform/screens.h"

namespace tavilune::platform {

std::optional<Display> Screens::screenOf(Rect frame) const {
  const auto displays = activeDisplays();
  if (!displays) return std::nullopt;
  std::optional<Display> best;
  double bestArea = -1;
  for (const auto& display : *displays) {
    const auto shared = display.frame.intersection(frame);
    if (!shared) continue;
    const double area = shared->width * shared->height;
    if (area > bestArea) {
      best = display;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace tavilune::platform
