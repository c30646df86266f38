// Sorts the outcomes of a destination run's steps into succeeded, merely sent
// and unresolved, for the person's summary of the run.
#include "core/destinations/run_tally.h"

namespace tavilune::core {

Tally tally(const std::vector<StepOutcome>& outcomes) {
  Tally result;
  for (std::uint64_t position = 0; position < outcomes.size(); ++position) {
    const StepOutcome outcome = outcomes[position];
    if (succeeded(outcome)) {
      result.succeeded.push_back(position);
    } else if (outcome == StepOutcome::CommandSent) {
      result.command_sent.push_back(position);
    } else if (is_unresolved(outcome)) {
      result.unresolved.push_back(position);
    }
  }
  result.partial_failure = !result.succeeded.empty() && !result.unresolved.empty();
  return result;
}

}  // namespace tavilune::core
