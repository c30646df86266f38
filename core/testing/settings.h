// The one settings record the core's tests and benchmarks start from.
#pragma once

#include "core/settings/settings.h"

namespace tavilune::core::testing {

// Limits no test reaches unless it sets its own; Refuse, nothing removed
// after paste, no separator after each paste.
Settings roomy_settings();

}  // namespace tavilune::core::testing
