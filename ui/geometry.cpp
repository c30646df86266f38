/*
 * Combines rectangles by their edges, with the null rectangle standing for no area: it absorbs an
 * intersection and leaves a union unchanged.
 */
#include "ui/geometry.h"

#include <algorithm>

namespace tavilune::ui {

Rect Rect::intersection(const Rect& o) const {
  if (isNull() || o.isNull()) return null();
  const double left = std::max(minX(), o.minX());
  const double top = std::max(minY(), o.minY());
  const double right = std::min(maxX(), o.maxX());
  const double bottom = std::min(maxY(), o.maxY());
  // Rectangles that only touch give a zero-sized result, not null: 0 to 10 meets 10 to 15 at x 10
  // with width 0.
  if (right < left || bottom < top) return null();
  return {left, top, right - left, bottom - top};
}

Rect Rect::unionWith(const Rect& o) const {
  if (isNull()) return o;
  // Null has infinite origins, so it must not reach the arithmetic below.
  if (o.isNull()) return *this;
  const double left = std::min(minX(), o.minX());
  const double top = std::min(minY(), o.minY());
  return {left, top, std::max(maxX(), o.maxX()) - left, std::max(maxY(), o.maxY()) - top};
}

Rect Rect::integral() const {
  if (isNull()) return *this;
  const double left = std::floor(minX());
  const double top = std::floor(minY());
  return {left, top, std::ceil(maxX()) - left, std::ceil(maxY()) - top};
}

}  // namespace tavilune::ui
