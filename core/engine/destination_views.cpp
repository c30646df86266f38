// The records in which the engine hands out destination rounds and runs, and
// the tally of a run's outcomes that the application shows.
#include "core/engine/destination_views.h"

#include "core/destinations/run_tally.h"

namespace tavilune::core {

namespace {

std::vector<std::uint32_t> low_bits(const std::vector<std::uint64_t>& positions) {
  return {positions.begin(), positions.end()};
}

}  // namespace

DestinationRunTally destination_run_tally(const std::vector<DestinationOutcomeKind>& outcomes) {
  const Tally sorted = tally(outcomes);
  return {low_bits(sorted.succeeded), low_bits(sorted.command_sent), low_bits(sorted.unresolved),
          sorted.partial_failure};
}

}  // namespace tavilune::core
