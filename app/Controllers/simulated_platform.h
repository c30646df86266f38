// The platform the composition root stands on, taken from the simulated
// desktop: the executable runs on it live, the tests stepped.
#pragma once

#include <ostream>

#include "app/Controllers/app_state.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {

AppState::Platform simulatedPlatform(platform::sim::Desktop& desktop, kit::Journal& journal,
                                     std::ostream& errors);

}  // namespace tavilune::app
