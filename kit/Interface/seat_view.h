// The seat: the small hollow key cap that holds a copy's number, or the
// range of numbers a piece stands for.
#pragma once

#include <string>

#include "kit/Interface/pile_metrics.h"
#include "ui/node.h"

namespace tavilune::kit {

struct SeatView {
  std::string text;
  PileMetrics metrics = PileMetrics::standard();

  // The cap's measures: always the wide seat, the legend smaller from three
  // characters on, as the person counts them.
  PileMetrics::Key size() const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const SeatView&, const SeatView&) = default;
};

}  // namespace tavilune::kit
