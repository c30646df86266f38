// The small numbered key cap in front of each copy the land area previews.
#pragma once

#include <cstdint>

#include "kit/Interface/pile_metrics.h"
#include "ui/image.h"
#include "ui/node.h"

namespace tavilune::kit {

struct NumberCap {
  int64_t number = 0;
  double size = 20;  // the side of the square cap
  PileMetrics metrics = PileMetrics::standard();

  // The cap without its number, with room for its shadows on every side.
  static ui::Image plain(double size, bool dark, const PileMetrics::Cap& metrics);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const NumberCap&, const NumberCap&) = default;
};

}  // namespace tavilune::kit
