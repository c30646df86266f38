// The Flow's on/off switch on the bar: a capsule track with its knob at the
// right end when on, at the left end when off.
#pragma once

#include "kit/Interface/pile_metrics.h"
#include "ui/node.h"

namespace tavilune::kit {

struct FlowSwitchView {
  bool isOn = false;
  PileMetrics::Toggle metrics{};

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FlowSwitchView&, const FlowSwitchView&) = default;
};

}  // namespace tavilune::kit
