// The lid of the Paste All As chooser: its sign, its name and a segment for
// each shape, the chosen or hovered one on a highlight.
#pragma once

#include <optional>

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_slot.h"
#include "kit/Interface/shape_choice.h"
#include "ui/node.h"

namespace tavilune::kit {

struct ShapeLidView {
  PileSlot slot;
  ShapeChoice choice;
  std::optional<PileHit> hover;  // the hit under the pointer
  PileMetrics metrics = PileMetrics::standard();

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const ShapeLidView&, const ShapeLidView&) = default;
};

}  // namespace tavilune::kit
