// The drop shadows of the open pile's pieces and of the bar, drawn in the
// shadow panel beneath the bar's panel, with every piece's shape cut out so
// the shadows show only outside them; and the place-holder the bar shows
// where a carried copy was taken from.
#pragma once

#include <optional>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/geometry.h"
#include "ui/node.h"

namespace tavilune::kit {

struct PileShadows {
  PileLayout layout;
  // Where layout point (0, 0) lies in the view.
  ui::Point origin{};
  // The bar is lifted and casts the lifted shadow.
  bool lifted = false;
  PileMetrics metrics = PileMetrics::standard();

  // The identity of the shadow group: constant while motion is not reduced,
  // else the arrangement with the bar's left edge and width.
  int64_t identity(bool reduceMotion) const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const PileShadows&, const PileShadows&) = default;

 private:
  ui::Node shadow(const Elevation& elevation, double radius, std::optional<bool> rim) const;
  static ui::Node hole(double radius, std::optional<bool> rim);
  ui::Node placed(ui::Node piece, const ui::Rect& frame) const;
};

struct TakingPlace {
  PileMetrics metrics = PileMetrics::standard();

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const TakingPlace&, const TakingPlace&) = default;
};

}  // namespace tavilune::kit
