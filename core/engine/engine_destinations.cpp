// The engine's destination operations: selection rounds that pin fields to
// waiting copies, and runs that paste them one step at a time.
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "base/overloaded.h"
#include "core/engine/outgoing_conversions.h"
#include "core/engine/tavilune_engine.h"

namespace tavilune::core {

namespace {

// Cleans both ids in place and returns the same list, so order and length stay as given and a
// position in it still means the same assignment. Entry ids must be cleaned as they were when the
// copies entered, or they would not match.
std::vector<Assignment> valid_assignments(std::vector<DestinationAssignment> assignments) {
  for (DestinationAssignment& assignment : assignments) {
    assignment.entry_id = valid_text(std::move(assignment.entry_id));
    assignment.destination_id = valid_text(std::move(assignment.destination_id));
  }
  return assignments;
}

// Each handler names its return type because std::visit needs one common type from all of them. An
// alternative added to RunNext without a handler here fails to compile. Indexes are narrowed to
// the 32 bits the engine hands out.
DestinationNextKind to_next_kind(const RunNext& next) {
  return std::visit(
      base::overloaded{
          [](const run_next::Attempt& attempt) -> DestinationNextKind {
            return destination_next::Attempt{static_cast<std::uint32_t>(attempt.index)};
          },
          [](const run_next::Settled& settled) -> DestinationNextKind {
            return destination_next::Settled{static_cast<std::uint32_t>(settled.index),
                                             settled.outcome};
          },
          [](const run_next::Finished&) -> DestinationNextKind {
            return destination_next::Finished{};
          }},
      next);
}

// Keeps the reports in their order and copies the outcomes unchanged; only the original index is
// narrowed.
DestinationRunSummary to_run_summary(const RunSummary& summary) {
  DestinationRunSummary converted{.reports = {}, .cancelled = summary.cancelled};
  converted.reports.reserve(summary.reports.size());
  for (const StepReport& report : summary.reports) {
    converted.reports.push_back({report.entry_id, report.destination_id,
                                 static_cast<std::uint32_t>(report.original_index),
                                 report.outcome});
  }
  return converted;
}

}  // namespace

std::uint32_t TaviluneEngine::begin_destination_round(std::optional<std::int64_t> requested) {
  std::optional<std::uint64_t> wanted;
  // A negative request counts as zero: -3 becomes 0, whereas a plain cast would turn it into
  // 18446744073709551613. No request at all stays absent, which is different from asking for 0.
  if (requested) wanted = *requested < 0 ? 0 : static_cast<std::uint64_t>(*requested);
  return locked([&](Core& core) {
    return static_cast<std::uint32_t>(core.destinations.begin_round(core.flow, wanted));
  });
}

// Works on one copy, named by its id, where begin_destination_round works from a requested number.
// The Flow goes along in both cases, since pins belong to waiting copies.
bool TaviluneEngine::begin_destination_reassignment(std::string entry_id) {
  entry_id = valid_text(std::move(entry_id));
  return locked(
      [&](Core& core) { return core.destinations.begin_reassignment(core.flow, entry_id); });
}

std::optional<std::string> TaviluneEngine::pin_destination(std::string destination_id) {
  destination_id = valid_text(std::move(destination_id));
  return locked([&](Core& core) { return core.destinations.pin(core.flow, destination_id); });
}

std::optional<std::string> TaviluneEngine::unpin_last_destination() {
  return locked([](Core& core) { return core.destinations.unpin_last(); });
}

// Reads the round's own count without consulting the Flow.
std::uint32_t TaviluneEngine::destination_pins_left() {
  return locked(
      [](Core& core) { return static_cast<std::uint32_t>(core.destinations.pins_left()); });
}

bool TaviluneEngine::end_destination_round() {
  return locked([](Core& core) { return core.destinations.end_round(core.flow); });
}

// Hands out the assignments as recorded, without checking them against the Flow;
// runnable_destinations is the call that takes the Flow into account.
std::vector<DestinationAssignment> TaviluneEngine::destination_assignments() {
  return locked([](Core& core) { return core.destinations.assignments(); });
}

std::optional<std::string> TaviluneEngine::destination_of(std::string entry_id) {
  entry_id = valid_text(std::move(entry_id));
  return locked([&](Core& core) { return core.destinations.destination_of(entry_id); });
}

void TaviluneEngine::unassign_destination(std::string entry_id) {
  entry_id = valid_text(std::move(entry_id));
  locked([&](Core& core) { core.destinations.unassign(entry_id); });
}

void TaviluneEngine::discard_destinations() {
  locked([](Core& core) { core.destinations.discard(); });
}

// Needs the Flow to compare the assignments with, unlike discard_destinations, which works without
// looking at it.
void TaviluneEngine::prune_destinations() {
  locked([](Core& core) { core.destinations.prune(core.flow); });
}

std::vector<DestinationAssignment> TaviluneEngine::runnable_destinations() {
  return locked([](Core& core) { return core.destinations.runnable(core.flow); });
}

// Starts a run and answers its steps. After that the caller alternates next_destination_step with
// report_destination_step until Finished, then calls finish_destination_run. The ids are cleaned
// before the lock; planning and lookup share one lock, so the Flow can't change between them.
std::vector<DestinationStep> TaviluneEngine::begin_destination_run(
    std::vector<DestinationAssignment> assignments, bool can_fill) {
  const std::vector<Assignment> given = valid_assignments(std::move(assignments));
  return locked([&](Core& core) {
    std::vector<DestinationStep> steps;
    for (const PlanStep& step : core.destinations.begin_run(core.flow, given, can_fill)) {
      // The plan holds only copies found in the Flow; one not found is left out.
      const ClipboardEntry* entry = core.flow.entry_by_id(step.entry_id);
      if (!entry) continue;
      // The entry is converted while the lock is held, because the pointer leads into the Flow.
      // The step then carries its own record and doesn't depend on later changes there.
      steps.push_back({static_cast<std::uint32_t>(step.assignment), to_ffi_entry(*entry),
                       step.destination_id, static_cast<std::uint32_t>(step.original_index)});
    }
    return steps;
  });
}

// Whether fields can be filled is asked anew at each step, so the answer may change in the middle
// of a run. Only an Attempt is followed by a report; after a Settled the caller simply asks again.
DestinationNextKind TaviluneEngine::next_destination_step(bool can_fill) {
  return locked([&](Core& core) { return to_next_kind(core.destinations.next_step(can_fill)); });
}

// The Flow is passed along because a report can make the item leave it. The verdict, not the
// outcome handed in, says what went on record: a run stopped before the paste left records
// Cancelled.
std::optional<DestinationVerdict> TaviluneEngine::report_destination_step(
    DestinationOutcomeKind outcome, std::uint64_t spacing) {
  return locked(
      [&](Core& core) { return core.destinations.report_step(core.flow, outcome, spacing); });
}

// Takes the same lock as the steps, so a request from another thread falls between two engine
// calls and not inside one.
void TaviluneEngine::request_destination_abort() {
  locked([](Core& core) { core.destinations.request_abort(); });
}

bool TaviluneEngine::is_destination_run_active() {
  return locked([](Core& core) { return core.destinations.is_run_active(); });
}

std::optional<DestinationRunSummary> TaviluneEngine::finish_destination_run() {
  return locked([](Core& core) -> std::optional<DestinationRunSummary> {
    // With no summary to give, the answer is absent rather than an empty summary, so the caller
    // can tell that from a run without reports.
    const std::optional<RunSummary> summary = core.destinations.finish_run(core.flow);
    if (!summary) return std::nullopt;
    return to_run_summary(*summary);
  });
}

std::vector<std::uint32_t> TaviluneEngine::destination_retry_selection() {
  return locked([](Core& core) {
    const std::vector<std::uint64_t> positions = core.destinations.retry_selection();
    // The parentheses select the constructor that takes a range, which narrows each 64-bit
    // position to 32 bits while keeping the order.
    return std::vector<std::uint32_t>(positions.begin(), positions.end());
  });
}

}  // namespace tavilune::core
