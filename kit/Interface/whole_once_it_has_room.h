// Content that shows only once its zone is wide enough: hidden up to the
// width it needs, growing in linearly, whole from the full width on. The
// room is animatable, so the content fades with a widening zone frame by
// frame instead of appearing cut off.
#pragma once

#include "ui/node.h"

namespace tavilune::kit {

struct WholeOnceItHasRoom {
  double room = 0;  // the zone's width as it animates
  double needed = 0;
  double full = 0;

  // The content's opacity at `room`.
  static double opacity(double room, double needed, double full);
  ui::Node operator()(ui::Node content) const;
};

}  // namespace tavilune::kit
