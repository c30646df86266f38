// The rectangle being drawn over a window: the window's area washed outside
// it, a light line inside its edge with a thin dark one just outside, and a
// crosshair on the pointer.
#pragma once

#include "kit/Destination/form_metrics.h"
#include "kit/Destination/rectangle_lasso.h"
#include "ui/node.h"

namespace tavilune::kit {

struct LassoView {
  RectangleLasso lasso;
  FormMetrics metrics;

  LassoView(RectangleLasso l, FormMetrics m) : lasso(l), metrics(std::move(m)) {}
  // The outline's corner radius for a rectangle: half its shorter side at most.
  double radius(const ui::Rect& rectangle) const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const LassoView&, const LassoView&) = default;
};

}  // namespace tavilune::kit
