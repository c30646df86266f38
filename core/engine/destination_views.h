// The records in which the engine hands out destination rounds and runs, and
// the tally of a run's outcomes that the application shows.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/destinations/destination_plan.h"
#include "core/destinations/destinations.h"
#include "core/destinations/step_outcome.h"
#include "core/engine/flow_entry.h"

namespace tavilune::core {

using DestinationOutcomeKind = StepOutcome;

// A waiting item and the field it goes to; the destination id is opaque.
using DestinationAssignment = Assignment;

// The answer to a step's report: the outcome on record (Cancelled when the run
// was stopped before the paste left), whether the item left the Flow, whether
// the person is to be told of a failure, and the pause before the next step.
using DestinationVerdict = StepVerdict;

struct DestinationStep {
  std::uint32_t assignment = 0;  // 0-based position in the list the run was given
  FlowEntry entry;               // the item as the Flow held it when the run started
  std::string destination_id;
  std::uint32_t original_index = 0;  // 1-based place among those given, in Flow order

  bool operator==(const DestinationStep&) const = default;
};

struct DestinationStepReport {
  std::string entry_id;
  std::string destination_id;
  std::uint32_t original_index = 0;
  DestinationOutcomeKind outcome = DestinationOutcomeKind::CommandSent;

  bool operator==(const DestinationStepReport&) const = default;
};

struct DestinationRunSummary {
  std::vector<DestinationStepReport> reports;  // in step order
  bool cancelled = false;  // the run was stopped, even when every step had been tried

  bool operator==(const DestinationRunSummary&) const = default;
};

// 0-based positions in the list of outcomes; Skipped and Cancelled are in no group.
struct DestinationRunTally {
  std::vector<std::uint32_t> succeeded;
  std::vector<std::uint32_t> command_sent;
  std::vector<std::uint32_t> unresolved;
  bool partial_failure = false;

  bool operator==(const DestinationRunTally&) const = default;
};

// What to do next in a destination run; `index` is a step's place in the
// list the run's start answered.
namespace destination_next {
struct Attempt {
  std::uint32_t index = 0;  // try it, then report it
  bool operator==(const Attempt&) const = default;
};
struct Settled {
  std::uint32_t index = 0;  // settled without trying: nothing to report
  DestinationOutcomeKind outcome = DestinationOutcomeKind::Skipped;
  bool operator==(const Settled&) const = default;
};
struct Finished {
  bool operator==(const Finished&) const = default;
};
}  // namespace destination_next

using DestinationNextKind =
    std::variant<destination_next::Attempt, destination_next::Settled, destination_next::Finished>;

DestinationRunTally destination_run_tally(const std::vector<DestinationOutcomeKind>& outcomes);

}  // namespace tavilune::core
