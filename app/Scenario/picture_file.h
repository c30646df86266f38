// A picture's PNG bytes written to the file a step names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Scenario/step_outcome.h"

namespace tavilune::app::scenario {

Outcome savePng(const std::vector<uint8_t>& bytes, const std::string& file);

}  // namespace tavilune::app::scenario
