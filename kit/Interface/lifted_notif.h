// The closed bar picked up to be carried: drawn a little larger about its
// centre so it reads as lifted off its place, the room around it unchanged.
// Under Reduce Motion it keeps its size.
#pragma once

#include "kit/Interface/pile_metrics.h"
#include "ui/environment.h"
#include "ui/node.h"

namespace tavilune::kit {

struct LiftedNotif {
  // How much larger the bar is drawn: `motion.liftScale` while lifted, 1
  // while resting or with Reduce Motion on.
  static double scale(bool lifted, bool reduceMotion, const PileMetrics& metrics);
  // `bar` at that scale; lifting eases out over `motion.lift` and putting it
  // down springs back with `motion.landing`.
  static ui::Node dressed(ui::Node bar, bool lifted, const ui::Environment& env, const PileMetrics& metrics);
};

}  // namespace tavilune::kit
