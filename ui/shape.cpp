/*
 * Keeps an outline as a few numbers and builds it only when path() is given a rectangle. Insetting
 * and offsetting copy the shape and add to its numbers, so calls add up and the original stays as
 * it was. The description writes out the same fields that equality compares.
 */
#include "ui/shape.h"

#include <algorithm>
#include <charconv>

namespace tavilune::ui {

Shape Shape::roundedRectangle(double radius) {
  Shape s(Kind::RoundedRectangle);
  s.radius_ = radius;
  return s;
}

Shape Shape::custom(std::string name, Outline outline) {
  Shape s(Kind::Custom);
  s.name_ = std::move(name);
  s.outline_ = std::make_shared<const Outline>(std::move(outline));
  return s;
}

Shape Shape::inset(double amount) const {
  Shape s = *this;
  s.inset_ += amount;
  return s;
}

Shape Shape::offset(double dx, double dy) const {
  Shape s = *this;
  s.dx_ += dx;
  s.dy_ += dy;
  return s;
}

Path Shape::path(const Rect& rect) const {
  const Rect r = rect.inset(inset_, inset_).offset(dx_, dy_);
  switch (kind_) {
    case Kind::Rectangle:
      return Path::rect(r);
    case Kind::RoundedRectangle:
      // Radius 8 inset by 3 leaves 5; inset by 10 it stops at 0.
      return Path::continuousRoundedRect(r, std::max(0.0, radius_ - inset_));
    case Kind::Capsule:
      return Path::capsule(r);
    case Kind::Ellipse:
      return Path::ellipse(r);
    case Kind::Custom:
      // The rectangle is already inset; the amount is passed only so the outline can adapt, as the
      // radius does above.
      return outline_ ? (*outline_)(r, inset_) : Path{};
  }
  return Path{};
}

void Shape::appendNumber(std::string& out, double v) {
  char number[32];
  const auto end = std::to_chars(number, number + sizeof number, v).ptr;
  out.append(number, end);
}

std::string Shape::description() const {
  std::string out;
  out.reserve(48 + name_.size());
  out += std::to_string(static_cast<int>(kind_));
  for (const double v : {radius_, inset_, dx_, dy_}) {
    out += ' ';
    appendNumber(out, v);
  }
  out += ' ';
  out += name_;
  return out;
}

}  // namespace tavilune::ui
