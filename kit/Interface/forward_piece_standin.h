// Stands in for the Fill Forward chooser's piece view until that feature
// draws it: the card leaves the chooser's slot empty.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/forward_say.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_slot.h"
#include "ui/node.h"

namespace tavilune::kit {

struct ForwardPieceView {
  PileSlot slot;
  ForwardChooser chooser;
  ForwardPart part = ForwardPart::head;
  std::optional<PileHit> hover{};
  PileMetrics metrics = PileMetrics::standard();

  ui::Node body(const ui::Environment&) const { return ui::Empty(); }
  friend bool operator==(const ForwardPieceView&, const ForwardPieceView&) = default;
};

}  // namespace tavilune::kit
