// Vector outlines: moves, lines, cubic curves and closes, with transforms,
// tight bounds and the shapes the views draw.
#pragma once

#include <vector>

#include "ui/geometry.h"

namespace tavilune::ui {

enum class FillRule { NonZero, EvenOdd };

class Path {
 public:
  enum class Verb { Move, Line, Cubic, Close };
  struct Element {
    Verb verb = Verb::Move;
    Point points[3]{};  // Move/Line: [0]; Cubic: control 1, control 2, end.
    friend bool operator==(const Element& a, const Element& b) {
      return a.verb == b.verb && a.points[0] == b.points[0] && a.points[1] == b.points[1] &&
             a.points[2] == b.points[2];
    }
  };

  void moveTo(Point p);
  void lineTo(Point p);
  void cubicTo(Point c1, Point c2, Point end);
  void close();
  // A tangent arc: the circle of `radius` touching the line from the pen to
  // `corner` and the line from `corner` to `next`. A line runs from the pen
  // to where the circle touches the first line, then the arc (as cubics) to
  // where it touches the second; the pen stops there. Collinear points or no
  // radius draw a line to `corner`.
  void arcTo(Point corner, Point next, double radius);
  void append(const Path& other);

  bool isEmpty() const { return elements_.empty(); }
  const std::vector<Element>& elements() const { return elements_; }
  // Where the pen stands; the origin before the first move.
  Point currentPoint() const { return current_; }

  Path transformed(const Affine& t) const;
  // Tight bounds of the drawn outline (curve extremes, not control points);
  // the null rectangle for an empty path.
  Rect bounds() const;

  // Shapes. Ellipses and circles are four quarter cubics.
  static Path rect(const Rect& r);
  static Path ellipse(const Rect& r);
  // A rectangle whose corners blend into its sides (see rounded_rect.cpp).
  static Path continuousRoundedRect(const Rect& r, double radius);
  // Quarter-circle corners of `radius` (clamped to half the shorter side).
  static Path roundedRect(const Rect& r, double radius);
  // Semicircular ends on the shorter side.
  static Path capsule(const Rect& r);

  friend bool operator==(const Path&, const Path&) = default;

 private:
  std::vector<Element> elements_;
  Point current_{};
  Point subpathStart_{};
};

}  // namespace tavilune::ui
