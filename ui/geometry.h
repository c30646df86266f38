// Points, sizes, rectangles, insets and affine transforms of the view layer:
// points with y growing downwards, kept in doubles (callers do their own rounding).
#pragma once

#include <cmath>
#include <limits>

namespace tavilune::ui {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A displacement between two points.
struct Vector {
  double dx = 0;
  double dy = 0;
  friend bool operator==(const Vector&, const Vector&) = default;
};

struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;
  static EdgeInsets all(double v) { return {v, v, v, v}; }
  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  // The rectangle an empty intersection gives.
  static Rect null() { return {kInfinity, kInfinity, 0, 0}; }
  bool isNull() const { return std::isinf(x) || std::isinf(y); }
  bool isEmpty() const { return isNull() || width <= 0 || height <= 0; }

  double minX() const { return x; }
  double minY() const { return y; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  double midX() const { return x + width / 2; }
  double midY() const { return y + height / 2; }
  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }

  // Inclusive of the min edges, exclusive of the max edges.
  bool contains(Point p) const {
    return !isNull() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  Rect intersection(const Rect& o) const;
  Rect unionWith(const Rect& o) const;
  // Positive insets shrink, negative ones grow.
  Rect inset(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
  Rect inset(const EdgeInsets& e) const {
    return {x + e.leading, y + e.top, width - e.leading - e.trailing, height - e.top - e.bottom};
  }
  Rect offset(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
  // The smallest rectangle on whole points that holds this one.
  Rect integral() const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine identity() { return {}; }
  static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(double radians) {
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
  }
  // This transform applied first, then `next`.
  Affine then(const Affine& next) const {
    return {a * next.a + b * next.c,  a * next.b + b * next.d,  c * next.a + d * next.c,
            c * next.b + d * next.d,  tx * next.a + ty * next.c + next.tx,
            tx * next.b + ty * next.d + next.ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  friend bool operator==(const Affine&, const Affine&) = default;
};

}  // namespace tavilune::ui
