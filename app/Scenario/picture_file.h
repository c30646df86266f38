// A picture's PNG bytes written to the file a step names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Scenario/step_outcome.h"

namespace tavilune::app::scenario {

// A relative `file` is written in `folder` (none given: the current folder).
Outcome savePng(const std::vector<uint8_t>& bytes, const std::string& file, const std::filesystem::path& folder);

}  // namespace tavilune::app::scenario
