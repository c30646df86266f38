// Shapes as values: an outline made for whatever rectangle a view gets, and
// insettable, so borders can be drawn wholly inside the edge.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/path.h"

namespace tavilune::ui {

class Shape {
 public:
  enum class Kind { Rectangle, RoundedRectangle, Capsule, Ellipse, Custom };
  // A custom outline for a rectangle, given the shape's current inset.
  using Outline = std::function<Path(const Rect& rect, double inset)>;

  static Shape rectangle() { return Shape(Kind::Rectangle); }
  // Continuous corners.
  static Shape roundedRectangle(double radius);
  static Shape capsule() { return Shape(Kind::Capsule); }
  static Shape circle() { return Shape(Kind::Ellipse); }
  static Shape ellipse() { return Shape(Kind::Ellipse); }
  // `name` tells two custom shapes apart: equal names mean equal outlines.
  static Shape custom(std::string name, Outline outline);

  Kind kind() const { return kind_; }
  double radius() const { return radius_; }
  double insetAmount() const { return inset_; }

  // The same shape lying `amount` further inside its rectangle on every
  // side (negative grows it); a rounded rectangle's radius shrinks with it.
  Shape inset(double amount) const;
  // Translated by (dx, dy) within its rectangle.
  Shape offset(double dx, double dy) const;
  Path path(const Rect& rect) const;
  // Text that tells this shape from any unequal one, for naming custom
  // shapes made from it.
  std::string description() const;

  // Appends `v` in the shortest form that reads back as the same double,
  // for naming custom shapes by their numbers.
  static void appendNumber(std::string& out, double v);

  friend bool operator==(const Shape& a, const Shape& b) {
    return a.kind_ == b.kind_ && a.radius_ == b.radius_ && a.inset_ == b.inset_ && a.dx_ == b.dx_ &&
           a.dy_ == b.dy_ && a.name_ == b.name_;
  }

 private:
  explicit Shape(Kind kind) : kind_(kind) {}
  Kind kind_;
  double radius_ = 0;
  double inset_ = 0;
  double dx_ = 0;
  double dy_ = 0;
  std::string name_;
  std::shared_ptr<const Outline> outline_;
};

}  // namespace tavilune::ui
