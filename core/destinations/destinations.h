// The core's state for sending waiting copies to another application's
// fields: selection rounds that pin fields to items, and runs that step
// through those assignments one paste at a time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/destinations/destination_plan.h"
#include "core/destinations/run_tally.h"
#include "core/destinations/step_outcome.h"

namespace tavilune::core {

class FlowEngine;

// The value of an assignment. A sent assignment is no longer runnable.
struct Slot {
  std::string destination_id;
  bool sent = false;

  bool operator==(const Slot&) const = default;
};

// Assignments by entry id, ordered byte-wise.
using AssignmentMap = std::map<std::string, Slot>;

struct StepReport {
  std::string entry_id;
  std::string destination_id;
  std::uint64_t original_index = 0;
  StepOutcome outcome = StepOutcome::CommandSent;

  bool operator==(const StepReport&) const = default;
};

struct RunSummary {
  std::vector<StepReport> reports;  // the settled steps, in step order
  bool cancelled = false;           // the run was stopped, even after its last step

  Tally tally() const;

  bool operator==(const RunSummary&) const = default;
};

// What a run does next.
namespace run_next {
struct Attempt {
  std::uint64_t index = 0;  // the step to try, then report
  bool operator==(const Attempt&) const = default;
};
struct Settled {
  std::uint64_t index = 0;  // settled without trying: nothing is reported for it
  StepOutcome outcome = StepOutcome::Skipped;
  bool operator==(const Settled&) const = default;
};
struct Finished {
  bool operator==(const Finished&) const = default;
};
}  // namespace run_next

using RunNext = std::variant<run_next::Attempt, run_next::Settled, run_next::Finished>;

// The answer to a step's report.
struct StepVerdict {
  StepOutcome outcome = StepOutcome::CommandSent;  // the outcome on record
  bool consumed = false;                           // the item left the Flow
  bool failed = false;                             // tried and did not go through
  std::uint64_t pause = 0;

  bool operator==(const StepVerdict&) const = default;
};

class Destinations {
 public:
  // Opens a fresh round that replaces every assignment once it pins
  // something; answers its limit, 0 when none opened.
  std::uint64_t begin_round(const FlowEngine& flow, std::optional<std::uint64_t> requested);
  // Opens a round that gives one item another field and keeps the others.
  bool begin_reassignment(const FlowEngine& flow, const std::string& entry_id);
  // Answers the item the field receives.
  std::optional<std::string> pin(const FlowEngine& flow, const std::string& destination_id);
  std::optional<std::string> unpin_last();
  // True when the round pinned something; otherwise the assignments from
  // before the round come back.
  bool end_round(const FlowEngine& flow);
  std::uint64_t pins_left() const;

  // Every assignment, sent or not, in ascending entry id.
  std::vector<Assignment> assignments() const;
  std::optional<std::string> destination_of(const std::string& entry_id) const;
  void unassign(const std::string& entry_id);
  // What a run would fill now, in Flow order.
  std::vector<Assignment> runnable(const FlowEngine& flow) const;
  // Drops the assignments of items that are gone from the Flow or behind.
  void prune(const FlowEngine& flow);
  // Forgets every assignment and any round; a run in progress is stopped.
  void discard();

  std::vector<PlanStep> begin_run(const FlowEngine& flow, const std::vector<Assignment>& given,
                                  bool can_fill);
  RunNext next_step(bool can_fill);
  std::optional<StepVerdict> report_step(FlowEngine& flow, StepOutcome outcome,
                                         std::uint64_t spacing);
  // The person's stop: every step not yet settled is settled Cancelled.
  void request_abort();
  bool is_run_active() const { return run_.has_value(); }
  std::optional<RunSummary> finish_run(const FlowEngine& flow);
  // Positions in the last run's list of the assignments whose step failed.
  std::vector<std::uint64_t> retry_selection() const;

 private:
  struct Fresh {
    AssignmentMap saved;
  };
  struct Reassign {
    std::string entry_id;
    std::optional<std::string> saved;
  };
  struct Round {
    std::variant<Fresh, Reassign> kind;
    std::uint64_t limit = 0;
    std::vector<std::string> pins;
  };
  struct Run {
    std::vector<PlanStep> steps;
    std::vector<StepReport> reports;  // its length is the index of the next step
    bool in_flight = false;
    bool stopped = false;
    bool by_user = false;  // later steps settle Cancelled rather than Skipped
    bool discarded = false;

    bool all_settled() const { return reports.size() >= steps.size(); }
    void settle(StepOutcome outcome);
  };

  std::vector<Assignment> given_;
  std::optional<Round> round_;
  std::optional<Run> run_;
  std::optional<RunSummary> last_;
  AssignmentMap assignments_;
};

}  // namespace tavilune::core
