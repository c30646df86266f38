/*
 * Picks the display that a frame mostly covers and converts a display's frame to y growing down,
 * reading the list of active displays anew on each call and answering none when there is no list.
 */
#include "platform/screens.h"

namespace tavilune::platform {

std::optional<Display> Screens::screenOf(Rect frame) const {
  const auto displays = activeDisplays();
  if (!displays) return std::nullopt;
  std::optional<Display> best;
  // Below any area, so the first overlap is taken even at area 0; on a tie the earlier display
  // stays.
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

std::optional<Rect> Screens::topLeftBounds(uint32_t number) const {
  const auto displays = activeDisplays();
  if (!displays || displays->empty()) return std::nullopt;
  // The menu-bar display is first; its top edge is y = 0 going down.
  const double top = displays->front().frame.maxY();
  for (const auto& display : *displays) {
    if (display.number != number) continue;
    const Rect& f = display.frame;
    // With `top` at 900, a display whose upper edge is at 1980 gets y = -1080.
    return Rect{f.x, top - f.maxY(), f.width, f.height};
  }
  return std::nullopt;
}

}  // namespace tavilune::platform
