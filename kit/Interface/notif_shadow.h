// The bar's shadow, drawn in a window of its own behind the bar: the layered
// shadow of the bar's rounded shape with the inside cut away, resting or lifted.
#pragma once

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/geometry.h"
#include "ui/image.h"
#include "ui/node.h"

namespace tavilune::kit {

struct NotifShadow {
  ui::Size size;
  bool lifted = false;
  PileMetrics metrics;

  NotifShadow(ui::Size s, bool l, PileMetrics m) : size(s), lifted(l), metrics(std::move(m)) {}

  // The finished shadow of a bar of `size` at `elevation` as a picture with
  // `margin` points of room on every side; it depends on nothing else, so it
  // is drawn once per size, elevation, corner and scale and kept.
  static ui::Image picture(ui::Size size, const Elevation& elevation, double radius);
  // How far a shadow of `elevation` reaches beyond the bar's outline.
  static double margin(const Elevation& elevation);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const NotifShadow&, const NotifShadow&) = default;
};

}  // namespace tavilune::kit
