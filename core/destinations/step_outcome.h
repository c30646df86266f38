// How one step of a destination run ended, and the groups the run sorts those
// endings into (sent, succeeded, unresolved).
#pragma once

#include <cstdint>

namespace tavilune::core {

// The platform decides which case it reports and keeps the details of a
// failure; the core keeps only the case. The order is part of the exported
// interface.
enum class StepOutcome : std::uint8_t {
  CommandSent,
  LikelyInserted,
  Confirmed,
  Unavailable,
  Permission,
  Unsupported,
  Failed,
  Skipped,
  Cancelled,
  FileValidationFailed,
};

// The paste left for its field; never means that it landed.
bool destination_outcome_sent(StepOutcome outcome);

// The paste left and something suggests it landed.
bool succeeded(StepOutcome outcome);

// The step was tried and did not go through; Skipped and Cancelled are no failure.
bool is_unresolved(StepOutcome outcome);

// Only a confirmed paste may take its item out of the Flow, and only when the
// settings remove pasted copies.
bool destination_consumes(StepOutcome outcome, bool remove_after_paste);

}  // namespace tavilune::core
