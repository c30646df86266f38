// The edge of a card seen from the side: a rectangle whose two corners
// along one edge are rounded, and the same outline made insettable so it
// can be a face's shape and a shadow's shape.
#pragma once

#include "ui/path.h"
#include "ui/shape.h"

namespace tavilune::kit {

struct RimShape {
  double radius = 0;
  // The rounded edge is the top one.
  bool farSideUp = false;

  ui::Path path(const ui::Rect& rect) const;
  friend bool operator==(const RimShape&, const RimShape&) = default;
};

struct InsetRim {
  double radius = 0;
  bool farSideUp = false;
  // How far the outline lies inside its rectangle; negative grows it.
  double amount = 0;

  ui::Path path(const ui::Rect& rect) const;
  InsetRim inset(double by) const { return {radius, farSideUp, amount + by}; }
  // As a view shape, which insets the same way.
  ui::Shape shape() const;
  friend bool operator==(const InsetRim&, const InsetRim&) = default;
};

}  // namespace tavilune::kit
