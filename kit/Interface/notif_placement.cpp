/*
 * Computes where the bar goes from rectangles and metrics alone, keeping no state between calls. A
 * bar's place starts as the resting one, is replaced by the stored anchor's when there is one, and
 * is last moved inside the display's inset frame. Anchors are fractions of a visible frame, so a
 * place survives a change of the display's size. The displays come from the platform's list, and a
 * point is matched to the one that holds it or lies nearest.
 */
#include "kit/Interface/notif_placement.h"

#include <algorithm>
#include <cmath>

namespace tavilune::kit {

std::vector<NotifDisplay> NotifDisplay::listed(const std::vector<platform::Display>& displays) {
  std::vector<NotifDisplay> listed;
  for (const auto& display : displays) {
    // Anchors are stored under the UUID, so a place on a display without one could not be found
    // again.
    if (!display.uuid) continue;
    const auto& v = display.visible;
    listed.push_back({*display.uuid, {v.x, v.y, v.width, v.height}});
  }
  return listed;
}

std::optional<std::string> NotifDisplay::inUse(const std::vector<platform::Display>& displays) {
  for (const auto& display : displays) {
    // The search ends at the main display even when it has no UUID; no other display stands in for
    // it.
    if (display.isMain) return display.uuid;
  }
  return std::nullopt;
}

namespace NotifPlacement {
namespace {

// Halves away from zero, in floating point: an infinite value stays infinite.
double whole(double value) {
  return std::round(value);
}

// Moves the frame and never resizes it. The outer max lets the left and bottom edges win when the
// frame is too large: 2000 wide in 10 to 1430 gives min(-570, x), then 10.
ui::Rect keptInside(ui::Rect frame, const ui::Rect& visible, const PileMetrics& metrics) {
  const ui::Rect e = visible.inset(metrics.notif.screenEdge, metrics.notif.screenEdge);
  frame.x = std::max(e.minX(), std::min(e.maxX() - frame.width, frame.x));
  frame.y = std::max(e.minY(), std::min(e.maxY() - frame.height, frame.y));
  return frame;
}

}  // namespace

ui::Rect resting(ui::Size size, const ui::Rect& visible, const PileMetrics& metrics) {
  // Only x is rounded, since centring can halve a point; the gap is not held to the screen edge
  // here.
  return {whole(visible.midX() - size.width / 2), visible.minY() + metrics.notif.dockGap,
          size.width, size.height};
}

ui::Rect frame(ui::Size size, const std::optional<NotifAnchor>& anchor, const ui::Rect& visible,
               const PileMetrics& metrics) {
  ui::Rect placed = resting(size, visible, metrics);
  if (anchor) {
    const double cx = visible.minX() + visible.width * anchor->x;
    const double cy = visible.minY() + visible.height * anchor->y;
    // The anchor names the centre, so half the size is taken off before rounding: 477.5 - 22 =
    // 455.5 gives 456.
    placed.x = whole(cx - size.width / 2);
    placed.y = whole(cy - size.height / 2);
  }
  return keptInside(placed, visible, metrics);
}

ui::Rect clamp(const ui::Rect& frame, const ui::Rect& visible, const PileMetrics& metrics) {
  return keptInside(frame, visible, metrics);
}

NotifAnchor anchor(const ui::Rect& frame, const ui::Rect& visible) {
  // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
  // before the division.
  if (!(visible.width > 0) || !(visible.height > 0)) return {0.5, 0};
  return {(frame.midX() - visible.minX()) / visible.width,
          (frame.midY() - visible.minY()) / visible.height};
}

Side openSide(const ui::Rect& frame, const ui::Rect& visible) {
  // A bar exactly at mid-height opens down.
  return frame.midY() < visible.midY() ? Side::up : Side::down;
}

ui::Rect openZone(const ui::Rect& frame, const ui::Rect& visible, const PileMetrics& metrics) {
  const double width = metrics.notif.widthNext;
  return keptInside({whole(frame.midX() - width / 2), frame.y, width, frame.height}, visible,
                    metrics);
}

PileScene::Ends ends(const ui::Rect& frame, const ui::Rect& visible, const PileMetrics& metrics) {
  const double needed = metrics.notif.endZone + metrics.notif.fillet;
  const double edge = metrics.notif.screenEdge;
  // The left side is tested first, so a bar with no room on either side gets its ends on the
  // right.
  if (frame.minX() - needed < visible.minX() + edge) return PileScene::Ends::right;
  if (frame.maxX() + needed > visible.maxX() - edge) return PileScene::Ends::left;
  return PileScene::Ends::both;
}

std::optional<NotifDisplay> display(ui::Point point, const std::vector<NotifDisplay>& displays) {
  if (displays.empty()) return std::nullopt;
  for (const auto& each : displays) {
    if (each.visible.contains(point)) return each;
  }
  const NotifDisplay* best = nullptr;
  double bestDistance = 0;
  for (const auto& each : displays) {
    const auto& v = each.visible;
    // Zero while the point is within the display's horizontal span, so distance is measured to the
    // nearest edge or corner.
    const double dx = std::max({v.minX() - point.x, 0.0, point.x - v.maxX()});
    const double dy = std::max({v.minY() - point.y, 0.0, point.y - v.maxY()});
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The strict comparison keeps the earlier of two equals, and the list is not empty here, so
    // `best` is set when the loop ends.
    if (!best || distance < bestDistance) {
      best = &each;
      bestDistance = distance;
    }
  }
  return *best;
}

}  // namespace NotifPlacement

}  // namespace tavilune::kit
