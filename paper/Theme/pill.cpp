/*
 * Draws the capsule clockwise from the top left as two straight edges joined by cubic quarter
 * arcs, with an ellipse for rectangles that leave no straight part.
 */
#include "paper/Theme/pill.h"

#include <algorithm>

namespace tavilune::paper {

namespace {

// Control distance of a cubic quarter circle of radius 1.
constexpr double kQuarter = 0.5522847498307936;

}  // namespace

ui::Path pillPath(const ui::Rect& rect, double inset) {
  const ui::Rect r = rect.inset(inset, inset);
  // An inset of 5 uses up a height of 10, and the path is then empty.
  if (r.width <= 0 || r.height <= 0) return {};
  if (r.height + 0.01 >= r.width) return ui::Path::ellipse(r);
  // Width exceeds height here: 40 by 20 gives radius 10 and straight edges from 10 to 30.
  const double radius = std::min(r.width, r.height) / 2;
  const double k = radius * kQuarter;
  const double left = r.minX() + radius, right = r.maxX() - radius, mid = r.midY();
  ui::Path p;
  p.moveTo({left, r.minY()});
  p.lineTo({right, r.minY()});
  p.cubicTo({right + k, r.minY()}, {r.maxX(), mid - k}, {r.maxX(), mid});
  p.cubicTo({r.maxX(), mid + k}, {right + k, r.maxY()}, {right, r.maxY()});
  p.lineTo({left, r.maxY()});
  p.cubicTo({left - k, r.maxY()}, {r.minX(), mid + k}, {r.minX(), mid});
  p.cubicTo({r.minX(), mid - k}, {left - k, r.minY()}, {left, r.minY()});
  p.close();
  return p;
}

ui::Shape Pill(double inset) {
  // The shape hands its outline the rectangle already inset.
  return ui::Shape::custom("paper.pill", [](const ui::Rect& rect, double) { return pillPath(rect, 0); }).inset(inset);
}

}  // namespace tavilune::paper
