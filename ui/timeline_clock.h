// The clock a view that changes with time alone reads each time it is drawn,
// as a timeline would: its picture follows the clock between updates of its
// tree. A host puts its own clock in the environment of the tree it shows.
#pragma once

#include "platform/clock.h"

namespace tavilune::ui {

struct TimelineClockKey {
  using Value = const platform::Clock*;
  static Value defaultValue() { return nullptr; }
};

}  // namespace tavilune::ui
