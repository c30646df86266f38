// Four corner brackets standing a little outside the window being read.
#pragma once

#include "kit/Destination/form_metrics.h"
#include "ui/node.h"

namespace tavilune::kit {

struct ReadingCorners {
  ui::Rect window;  // in the coordinates of the view that holds the corners
  FormMetrics metrics;

  ReadingCorners(ui::Rect w, FormMetrics m) : window(w), metrics(std::move(m)) {}
  // The four brackets, each a move, a tangent arc and a line: top left, top
  // right, bottom right, bottom left.
  ui::Path path(ui::Point origin) const;
  ui::Path bracket(int corner, ui::Point origin) const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const ReadingCorners&, const ReadingCorners&) = default;
};

}  // namespace tavilune::kit
