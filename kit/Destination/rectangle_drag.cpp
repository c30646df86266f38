/*
 * Follows one pointer gesture from press() through move() to release(), which reports how it ended
 * and clears it for the next. `start` marks that a press lasts.
 */
#include "kit/Destination/rectangle_drag.h"

#include <algorithm>
#include <cmath>

namespace tavilune::kit {
namespace {

double distance(ui::Point a, ui::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

ui::Rect RectangleDrag::spanned(ui::Point a, ui::Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectangleDrag::press(ui::Point at) {
  start = at;
  end = at;
  isDragging = false;
}

void RectangleDrag::move(ui::Point to) {
  if (!start) return;
  end = to;
  // Set here and not taken back by a later move: with a slop of 4, going 4 away stays a click and
  // 4.01 is a drag.
  if (!isDragging && distance(*start, to) > slop) isDragging = true;
}

RectangleDrag::Ended RectangleDrag::release(ui::Point at) {
  if (!start) return Nothing{};
  // Copied first, because cancel() empties `start`.
  const ui::Point from = *start;
  const bool click = !isDragging && distance(from, at) <= slop;
  cancel();
  if (click) return Click{from};
  // The release point, not the last move, closes the rectangle.
  return Rectangle{spanned(from, at)};
}

void RectangleDrag::cancel() {
  start.reset();
  end.reset();
  isDragging = false;
}

std::optional<ui::Rect> RectangleDrag::rectangle() const {
  if (!isDragging || !start || !end) return std::nullopt;
  return spanned(*start, *end);
}

std::optional<ui::Point> RectangleDrag::corner() const {
  // Before the slop is passed, `end` already holds a point that must not show.
  if (!isDragging) return std::nullopt;
  return end;
}

}  // namespace tavilune::kit
