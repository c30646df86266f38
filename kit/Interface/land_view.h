// The land area of the Paste All As chooser: a still picture of how the
// waiting copies will land in the chosen shape.
#pragma once

#include <string>

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_slot.h"
#include "kit/Interface/shape_choice.h"
#include "kit/Interface/tokens.h"
#include "ui/node.h"

namespace tavilune::kit {

struct LandView {
  PileSlot slot;
  ShapeChoice choice;
  PileMetrics metrics = PileMetrics::standard();  // handed to every number cap

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const LandView&, const LandView&) = default;

 private:
  ui::Node content(const Tokens& palette) const;
  ui::Node oneRow(const Tokens& palette) const;
  ui::Node withCommas(const Tokens& palette) const;
  ui::Node lines(const Tokens& palette) const;
  ui::Node cell(int64_t number, const std::string& preview, const Tokens& palette) const;
  static ui::Node tab(const Tokens& palette);
  // The joined previews, uncoloured.
  ui::AttributedText commas() const;
  // The One Row mask: opaque, then fading to nothing before the right edge.
  ui::Node fade() const;
};

}  // namespace tavilune::kit
