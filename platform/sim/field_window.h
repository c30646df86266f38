// The window an application launched with bare fields shows on the screen:
// each field's name beside its box, in tab order, the windows of later
// launches a step down and right of the ones before. Accessibility sees
// nothing of it; pictures and stills of the screen draw it.
#pragma once

#include <cstddef>

#include "platform/geometry.h"
#include "platform/sim/text_app_types.h"

namespace tavilune::platform::sim {

// Where the `nth` application launched with fields (from 0) shows its
// window of `fields` rows, in accessibility space.
Rect fieldWindowFrame(std::size_t nth, std::size_t fields);

// The window at `frame` as the screen shows it, its fields holding what they hold now.
ShownTextWindow fieldWindow(const TextApp& app, Rect frame);

}  // namespace tavilune::platform::sim
