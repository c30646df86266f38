/*
 * Builds the outline of a rectangle with two rounded corners on one edge, plain or inset. The
 * inset form shrinks the rectangle and the radius by its amount, then leaves the drawing to the
 * plain form. As a view shape it hands over a callback that runs the same path code on whatever
 * rectangle the view layer passes in.
 */
#include "kit/Interface/rim_shape.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tavilune::kit {

using namespace ui;

namespace {

// A quarter circle as one cubic: the handles' length for a 90° arc.
constexpr double kQuarter = 0.5522847498307936;

}  // namespace

Path RimShape::path(const Rect& rect) const {
  const double minX = rect.x, maxX = rect.x + rect.width;
  const double minY = rect.y, maxY = rect.y + rect.height;
  // Half the width keeps the two arcs from overlapping; the full height is allowed because only
  // one edge is rounded. A radius of 15 in a 100 by 10 rectangle becomes 10, and a negative radius
  // gives square corners.
  const double r = std::max(0.0, std::min({radius, rect.width / 2, rect.height}));
  const double k = r * kQuarter;
  Path p;
  if (farSideUp) {
    p.moveTo({minX, maxY});
    p.lineTo({minX, minY + r});
    p.cubicTo({minX, minY + r - k}, {minX + r - k, minY}, {minX + r, minY});
    p.lineTo({maxX - r, minY});
    p.cubicTo({maxX - r + k, minY}, {maxX, minY + r - k}, {maxX, minY + r});
    p.lineTo({maxX, maxY});
  } else {
    p.moveTo({minX, minY});
    p.lineTo({minX, maxY - r});
    p.cubicTo({minX, maxY - r + k}, {minX + r - k, maxY}, {minX + r, maxY});
    p.lineTo({maxX - r, maxY});
    p.cubicTo({maxX - r + k, maxY}, {maxX, maxY - r + k}, {maxX, maxY - r});
    p.lineTo({maxX, minY});
  }
  p.close();
  return p;
}

Path InsetRim::path(const Rect& rect) const {
  const Rect in{rect.x + amount, rect.y + amount, std::max(0.0, rect.width - 2 * amount),
                std::max(0.0, rect.height - 2 * amount)};
  return RimShape{std::max(radius - amount, 0.0), farSideUp}.path(in);
}

Shape InsetRim::shape() const {
  std::string name = "rim ";
  Shape::appendNumber(name, radius);
  name += farSideUp ? " up " : " down ";
  Shape::appendNumber(name, amount);
  // The callback holds a copy, so it stays valid after this object is gone.
  const InsetRim base = *this;
  // The view layer has already inset the rectangle; the radius follows.
  return Shape::custom(std::move(name), [base](const Rect& rect, double inset) {
    // The amount is still to come off in path(): radius 12 with inset 2 and amount 1 ends at 9.
    return InsetRim{base.radius - inset, base.farSideUp, base.amount}.path(rect);
  });
}

}  // namespace tavilune::kit
