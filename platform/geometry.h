// Points and rectangles in global display coordinates, with the rectangle
// operations window and display arithmetic needs.
#pragma once

#include <algorithm>
#include <optional>

namespace tavilune::platform {

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double minX() const { return x; }
  double minY() const { return y; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }

  // None when the two do not meet at all; an edge-to-edge touch is an empty rectangle.
  std::optional<Rect> intersection(const Rect& other) const {
    const double left = std::max(minX(), other.minX());
    const double top = std::max(minY(), other.minY());
    const double right = std::min(maxX(), other.maxX());
    const double bottom = std::min(maxY(), other.maxY());
    if (right < left || bottom < top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
  }

  bool contains(const Rect& other) const {
    return other.minX() >= minX() && other.minY() >= minY() && other.maxX() <= maxX() &&
           other.maxY() <= maxY();
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tavilune::platform
