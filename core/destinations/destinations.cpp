// The core's state for sending waiting copies to another application's
// fields: selection rounds that pin fields to items, and runs that step
// through those assignments one paste at a time.
#include "core/destinations/destinations.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/check.h"
#include "core/destinations/destination_limits.h"
#include "core/flow/flow_engine.h"

namespace tavilune::core {

namespace {

// The waiting items, in Flow order.
std::vector<std::string> waiting_ids(const FlowEngine& flow) {
  std::vector<std::string> ids;
  for (const ClipboardEntry* entry : flow.pending_refs()) ids.push_back(entry->id);
  return ids;
}

}  // namespace

Tally RunSummary::tally() const {
  std::vector<StepOutcome> outcomes;
  outcomes.reserve(reports.size());
  for (const StepReport& report : reports) outcomes.push_back(report.outcome);
  return core::tally(outcomes);
}

std::uint64_t Destinations::begin_round(const FlowEngine& flow,
                                        std::optional<std::uint64_t> requested) {
  const std::uint64_t limit = field_limit(requested, flow.pending_count());
  // An open round is never replaced: its saved assignments would be lost with it.
  if (round_ || limit == 0) return 0;
  // The exchange moves the current assignments into the round and leaves the map empty, so pins
  // start from nothing and end_round can still put the old ones back.
  round_.emplace(Round{Fresh{std::exchange(assignments_, {})}, limit, {}});
  return limit;
}

bool Destinations::begin_reassignment(const FlowEngine& flow, const std::string& entry_id) {
  if (round_ || flow.pending_count() == 0) return false;
  // The item's present assignment stays in the map until a pin overwrites it. Its field is copied
  // here because that overwrite would lose it. The limit of 1 allows a single pin.
  round_.emplace(Round{Reassign{entry_id, destination_of(entry_id)}, 1, {}});
  return true;
}

std::optional<std::string> Destinations::pin(const FlowEngine& flow,
                                             const std::string& destination_id) {
  if (!round_ || round_->pins.size() >= round_->limit) return std::nullopt;
  std::string item;
  if (const auto* reassign = std::get_if<Reassign>(&round_->kind)) {
    if (!flow.position_of(reassign->entry_id)) return std::nullopt;
    item = reassign->entry_id;
  } else {
    // The first waiting item this round has not pinned yet: the Flow may have
    // changed since the last pin, so a count of pins says nothing of which.
    const std::vector<std::string> waiting = waiting_ids(flow);
    // For example, with A, B and C waiting and A pinned, A may leave the Flow before the next pin.
    // The search then finds B, where skipping one item per pin would land on C.
    const auto unpinned = std::ranges::find_if(waiting, [&](const std::string& id) {
      return std::ranges::find(round_->pins, id) == round_->pins.end();
    });
    if (unpinned == waiting.end()) return std::nullopt;
    item = *unpinned;
  }
  round_->pins.push_back(item);
  // Writing a new slot also clears the sent mark, so an item delivered earlier becomes runnable
  // again with its new field.
  assignments_[item] = Slot{destination_id, false};
  return item;
}

std::optional<std::string> Destinations::unpin_last() {
  if (!round_ || round_->pins.empty()) return std::nullopt;
  std::string item = std::move(round_->pins.back());
  round_->pins.pop_back();
  // In a reassignment this leaves the item with no field for now. The round has no pins again, so
  // end_round brings the former field back unless another pin follows.
  assignments_.erase(item);
  return item;
}

bool Destinations::end_round(const FlowEngine& flow) {
  if (!round_) return false;
  // The round is closed before anything is restored. Its saved assignments live on in the local
  // copy, and are dropped with it when the round pinned something.
  Round closed = std::move(*round_);
  round_.reset();
  if (!closed.pins.empty()) return true;
  if (auto* fresh = std::get_if<Fresh>(&closed.kind)) {
    assignments_ = std::move(fresh->saved);
    // Items may have left the Flow while the round was open, so the restored assignments are
    // checked against it again.
    prune(flow);
  } else {
    auto& reassign = std::get<Reassign>(closed.kind);
    // The entry is missing if a pin was made and taken back. If no pin was made, the original slot
    // is still in the map and is left alone with its sent mark.
    if (reassign.saved && !assignments_.contains(reassign.entry_id)) {
      assignments_[reassign.entry_id] = Slot{std::move(*reassign.saved), false};
    }
  }
  return false;
}

std::uint64_t Destinations::pins_left() const {
  if (!round_ || round_->pins.size() >= round_->limit) return 0;
  return round_->limit - round_->pins.size();
}

std::vector<Assignment> Destinations::assignments() const {
  std::vector<Assignment> all;
  all.reserve(assignments_.size());
  for (const auto& [entry_id, slot] : assignments_) all.push_back({entry_id, slot.destination_id});
  return all;
}

std::optional<std::string> Destinations::destination_of(const std::string& entry_id) const {
  const auto found = assignments_.find(entry_id);
  if (found == assignments_.end()) return std::nullopt;
  return found->second.destination_id;
}

void Destinations::unassign(const std::string& entry_id) {
  assignments_.erase(entry_id);
}

std::vector<Assignment> Destinations::runnable(const FlowEngine& flow) const {
  std::vector<Assignment> result;
  // The ids are copies made for this call, so they can be moved into the result. The lookup comes
  // first, as it needs the id intact.
  for (std::string& entry_id : waiting_ids(flow)) {
    const auto found = assignments_.find(entry_id);
    if (found == assignments_.end() || found->second.sent) continue;
    result.push_back({std::move(entry_id), found->second.destination_id});
  }
  return result;
}

void Destinations::prune(const FlowEngine& flow) {
  std::unordered_set<std::string_view> waiting;
  // The set borrows the ids from the Flow's entries, so the Flow must not change until the erasing
  // is done.
  for (const ClipboardEntry* entry : flow.pending_refs()) waiting.insert(entry->id);
  std::erase_if(assignments_,
                [&waiting](const auto& assignment) { return !waiting.contains(assignment.first); });
}

void Destinations::discard() {
  // The run is marked, not removed: it stays active until finish_run, which then leaves the sent
  // marks alone. A run whose steps are all settled is not turned into a stopped one.
  if (run_) {
    run_->discarded = true;
    if (!run_->all_settled()) {
      run_->stopped = true;
      run_->by_user = true;
    }
  }
  assignments_.clear();
  round_.reset();
}

std::vector<PlanStep> Destinations::begin_run(const FlowEngine& flow,
                                              const std::vector<Assignment>& given, bool can_fill) {
  // A run whose steps are all settled still blocks a new one until finish_run has collected it.
  if (!can_fill || run_) return {};
  std::vector<PlanStep> steps = plan(flow, given);
  if (steps.empty()) return {};
  // The whole list is kept, including items the plan left out, because retry_selection answers
  // with positions in it. A start that yields no step returns earlier and leaves the last run's
  // list and summary in place.
  given_ = given;
  last_.reset();
  Run run;
  run.steps = steps;
  run_ = std::move(run);
  return steps;
}

void Destinations::Run::settle(StepOutcome outcome) {
  // The number of reports is also the index of the next step, so adding a report is what moves the
  // run forward. Settling past the last step would read beyond the plan.
  TAVILUNE_CHECK(reports.size() < steps.size());
  const PlanStep& step = steps[reports.size()];
  in_flight = false;
  reports.push_back({step.entry_id, step.destination_id, step.original_index, outcome});
}

// Meant to be called until it answers Finished. After an Attempt the index moves on only once
// report_step settles the step; asking again before that offers the same step, unless the run was
// stopped or filling is no longer possible.
RunNext Destinations::next_step(bool can_fill) {
  if (!run_ || run_->all_settled()) return run_next::Finished{};
  const std::uint64_t index = run_->reports.size();
  StepOutcome outcome;
  if (!run_->stopped && can_fill) {
    run_->in_flight = true;
    return run_next::Attempt{index};
  } else if (!run_->stopped) {
    // Losing the ability to fill stops the run for good, even if it returns. With three steps
    // left, the first settles as Permission and the next two as Skipped.
    run_->stopped = true;
    outcome = StepOutcome::Permission;
  } else {
    outcome = run_->by_user ? StepOutcome::Cancelled : StepOutcome::Skipped;
  }
  run_->settle(outcome);
  return run_next::Settled{index, outcome};
}

std::optional<StepVerdict> Destinations::report_step(FlowEngine& flow, StepOutcome outcome,
                                                     std::uint64_t spacing) {
  // Only a step handed out as an Attempt can be reported, and only once. A second report finds
  // nothing in flight and changes nothing.
  if (!run_ || !run_->in_flight) return std::nullopt;
  run_->in_flight = false;
  if (run_->all_settled()) return std::nullopt;

  // A paste that already left is reported as it went, even after a stop.
  StepOutcome on_record = outcome;
  if (!run_->stopped && outcome == StepOutcome::Cancelled) {
    // A paste that reports Cancelled by itself stops the run without setting by_user, so the steps
    // after it settle as Skipped.
    run_->stopped = true;
  } else if (run_->stopped && !destination_outcome_sent(outcome)) {
    // After a stop, a Failed report goes on record as Cancelled, while a CommandSent report stays
    // as it is.
    on_record = StepOutcome::Cancelled;
  }
  run_->settle(on_record);
  const std::string& entry_id = run_->reports.back().entry_id;

  StepVerdict verdict{.outcome = on_record};
  verdict.consumed = destination_consumes(on_record, flow.settings().remove_after_paste);
  if (verdict.consumed) {
    flow.consume_selected({entry_id});
    // The consumed item no longer waits, so its assignment goes too.
    prune(flow);
  }
  verdict.failed = !verdict.consumed && is_unresolved(on_record);
  // The step is settled by now, so all_settled tells whether another one follows; asked before
  // settling, the last step would also get a pause.
  verdict.pause = destination_spacing(on_record, !run_->all_settled(), spacing);
  return verdict;
}

void Destinations::request_abort() {
  if (!run_ || run_->all_settled()) return;
  // A step in flight is not settled here; its own report still decides what goes on record.
  run_->stopped = true;
  run_->by_user = true;
}

std::optional<RunSummary> Destinations::finish_run(const FlowEngine& flow) {
  if (!run_) return std::nullopt;
  Run ended = std::move(*run_);
  run_.reset();
  // After a discard the map may hold new assignments for the same items, and this run's results
  // must not mark them as sent.
  if (!ended.discarded) {
    for (const StepReport& report : ended.reports) {
      if (!destination_outcome_sent(report.outcome)) continue;
      // Only the assignment this step delivered: an item given another
      // field meanwhile still waits for that one.
      const auto found = assignments_.find(report.entry_id);
      if (found != assignments_.end() && found->second.destination_id == report.destination_id) {
        found->second.sent = true;
      }
    }
  }
  prune(flow);
  // The summary holds only the steps settled so far, and a copy is kept for retry_selection until
  // the next run starts.
  last_ = RunSummary{std::move(ended.reports), ended.stopped};
  return last_;
}

std::vector<std::uint64_t> Destinations::retry_selection() const {
  if (!last_ || run_) return {};
  std::unordered_set<std::string_view> failed;
  for (const StepReport& report : last_->reports) {
    if (is_unresolved(report.outcome)) failed.insert(report.entry_id);
  }
  std::vector<std::uint64_t> positions;
  for (std::uint64_t i = 0; i < given_.size(); ++i) {
    // Matching is by item id against the list as it was given, not by step number. If A, B and C
    // were given and B's outcome is unresolved, the answer is position 1, even if A was left out
    // of the plan.
    if (failed.contains(given_[i].entry_id)) positions.push_back(i);
  }
  return positions;
}

}  // namespace tavilune::core
