// The Fill Forward chooser's two pieces in the pile: the head with its sign,
// title, direction segments and Grid stepper, each drawn in its press
// target; and the land of numbered cells where the copies will go, with
// the count of the cells it cannot show.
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
  // The hit under the pointer; the land does not read it.
  std::optional<PileHit> hover{};
  PileMetrics metrics = PileMetrics::standard();

  static constexpr std::string_view title = "Fill Forward";

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const ForwardPieceView&, const ForwardPieceView&) = default;

 private:
  ui::Node head(const ui::Environment& env) const;
  ui::Node land(const ui::Environment& env) const;
};

}  // namespace tavilune::kit
