// What another application puts on the pasteboard for each kind of copy a
// scenario makes.
#pragma once

#include <vector>

#include "app/Scenario/scenario.h"
#include "platform/sim/pasteboard.h"

namespace tavilune::app::scenario {

// The items of the copy: its first entry given only when asked for when the
// copy is slow or never answers.
std::vector<platform::sim::OfferedItem> offeredItems(const Copy& copy);

// The files' paths of a "copy files" step.
std::vector<std::string> copiedPaths(const Copy& copy);

}  // namespace tavilune::app::scenario
