/*
 * Converts between the y-down and y-up screen spaces in two steps: list the screens with their
 * frames in both spaces, then move a rectangle or point by the offsets of one chosen screen. The
 * conversions depend only on the list they are given, so a caller should fetch it just before use.
 * List order matters, since the earlier screen wins ties.
 */
#include "kit/Destination/destination_coordinate_space.h"

namespace tavilune::kit {
namespace {

double areaOf(const ui::Rect& r) { return r.isNull() ? 0 : r.width * r.height; }

bool holdsWithEdges(const ui::Rect& r, ui::Point p) {
  return !r.isNull() && p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

}  // namespace

DestinationCoordinateSpace::Mappings DestinationCoordinateSpace::currentMappings(const platform::Screens& screens) {
  Mappings mappings;
  const auto displays = screens.activeDisplays();
  // An unreadable display list gives no mappings, and the conversions then return their input
  // unchanged.
  if (!displays) return mappings;
  for (const platform::Display& display : *displays) {
    if (!display.number) continue;
    const auto bounds = screens.topLeftBounds(*display.number);
    if (!bounds) continue;
    const platform::Rect& f = display.frame;
    mappings.push_back({.cocoaFrame = {f.x, f.y, f.width, f.height},
                        .quartzFrame = {bounds->x, bounds->y, bounds->width, bounds->height}});
  }
  return mappings;
}

std::optional<DestinationScreenMapping> DestinationCoordinateSpace::screen(const ui::Rect& holding,
                                                                           const Mappings& mappings) {
  if (mappings.empty()) return std::nullopt;
  const DestinationScreenMapping* best = &mappings.front();
  double bestArea = areaOf(holding.intersection(best->quartzFrame));
  for (size_t i = 1; i < mappings.size(); ++i) {
    const double area = areaOf(holding.intersection(mappings[i].quartzFrame));
    // Strictly greater, so equal parts keep the earlier screen and a rectangle on no screen, with
    // area 0 everywhere, keeps the first.
    if (area > bestArea) {
      best = &mappings[i];
      bestArea = area;
    }
  }
  return *best;
}

ui::Rect DestinationCoordinateSpace::cocoaFrame(const ui::Rect& r, const Mappings& mappings) {
  const ui::Point centre{r.midX(), r.midY()};
  for (const auto& m : mappings) {
    const ui::Rect& q = m.quartzFrame;
    if (!q.contains(centre) && q.intersection(r).isNull()) continue;
    const ui::Rect& c = m.cocoaFrame;
    // The y axis flips, so the rectangle's bottom becomes its origin and its height is subtracted
    // too. On a screen 900 high, y 50 with height 200 gives 900 - 50 - 200 = 650.
    return {c.minX() + (r.minX() - q.minX()), c.maxY() - (r.minY() - q.minY()) - r.height, r.width, r.height};
  }
  return r;
}

// The top and right edges of a screen's frame belong to it only when no
// screen holds the point otherwise: a pointer on the main screen's top edge
// stays at the top, not at the bottom.
ui::Point DestinationCoordinateSpace::quartzPoint(ui::Point p, const Mappings& mappings) {
  const DestinationScreenMapping* holder = nullptr;
  for (const auto& m : mappings) {
    if (m.cocoaFrame.contains(p)) {
      holder = &m;
      break;
    }
  }
  if (!holder) {
    for (const auto& m : mappings) {
      if (holdsWithEdges(m.cocoaFrame, p)) {
        holder = &m;
        break;
      }
    }
  }
  if (!holder) return p;
  const ui::Rect& q = holder->quartzFrame;
  const ui::Rect& c = holder->cocoaFrame;
  // Measures down from the screen's top in both spaces: for a screen with Cocoa top 1980 and
  // Quartz top -1080, y 1800 gives -1080 + 180 = -900.
  return {p.x + q.minX() - c.minX(), q.minY() + (c.maxY() - p.y)};
}

}  // namespace tavilune::kit
