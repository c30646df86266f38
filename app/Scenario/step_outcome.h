// How a step went: as written, or what was expected and what was found.
#pragma once

#include <optional>
#include <string>

namespace tavilune::app::scenario {

// What an expectation wanted and what there was.
struct Mismatch {
  std::string expected;
  std::string found;
};

// None when the step went as written.
using Outcome = std::optional<Mismatch>;

}  // namespace tavilune::app::scenario
