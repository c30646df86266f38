// The engraved divider between the bar's parts and between a card's
// buttons: a shaded line beside a lit one, fading out at both ends.
#pragma once

#include "kit/Interface/pile_metrics.h"
#include "ui/node.h"

namespace tavilune::kit {

struct FilletView {
  PileMetrics metrics = PileMetrics::standard();

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FilletView&, const FilletView&) = default;

 private:
  ui::Node line(ui::RGBA color) const;
};

}  // namespace tavilune::kit
