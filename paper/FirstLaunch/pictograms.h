// Our own small pictograms of the symbols the guide's pictures show (the
// menu bar's Wi-Fi, battery and Control Center, the System Settings
// sidebar's icons), drawn in the foreground colour on a square of `size`
// points. Pictures only: hidden from screen readers.
#pragma once

#include "ui/node.h"

namespace tavilune::paper {

enum class Pictogram { wifi, battery, controlCenter, moon, hourglass, lock, hand, touchId };

struct PictogramView {
  Pictogram kind = Pictogram::wifi;
  double size = 13;
  // Line weight as a fraction of `size`, for the outlined ones.
  double weight = 0.09;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const PictogramView&, const PictogramView&) = default;
};

}  // namespace tavilune::paper
