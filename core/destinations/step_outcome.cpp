// How one step of a destination run ended, and the groups the run sorts those
// endings into (sent, succeeded, unresolved).
#include "core/destinations/step_outcome.h"

namespace tavilune::core {

bool destination_outcome_sent(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::CommandSent:
    case StepOutcome::LikelyInserted:
    case StepOutcome::Confirmed:
      return true;
    default:
      return false;
  }
}

bool succeeded(StepOutcome outcome) {
  return outcome == StepOutcome::LikelyInserted || outcome == StepOutcome::Confirmed;
}

bool is_unresolved(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::Unavailable:
    case StepOutcome::Permission:
    case StepOutcome::Unsupported:
    case StepOutcome::Failed:
    case StepOutcome::FileValidationFailed:
      return true;
    default:
      return false;
  }
}

bool destination_consumes(StepOutcome outcome, bool remove_after_paste) {
  return remove_after_paste && outcome == StepOutcome::Confirmed;
}

}  // namespace tavilune::core
