// Sorts the outcomes of a destination run's steps into succeeded, merely sent
// and unresolved, for the person's summary of the run.
#pragma once

#include <cstdint>
#include <vector>

#include "core/destinations/step_outcome.h"

namespace tavilune::core {

// 0-based positions in the list of outcomes, each list ascending; Skipped and
// Cancelled steps are in no group.
struct Tally {
  std::vector<std::uint64_t> succeeded;
  std::vector<std::uint64_t> command_sent;
  std::vector<std::uint64_t> unresolved;
  bool partial_failure = false;

  bool operator==(const Tally&) const = default;
};

Tally tally(const std::vector<StepOutcome>& outcomes);

}  // namespace tavilune::core
