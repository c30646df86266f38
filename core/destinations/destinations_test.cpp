/*
 * Drives Destinations over a TestFlow, whose engine supplies the waiting items, through its two
 * activities. A round binds items to fields: begin_round or begin_reassignment opens it, pin and
 * unpin_last work in it, and end_round closes it. A run works through assignments: begin_run plans
 * the steps, next_step and report_step alternate until Finished, and finish_run hands out the
 * summary. Both share the assignments: a paste that left drops its item from runnable, and pinning
 * that item again brings it back. A round may open while a run is active, so several tests
 * interleave the two.
 */
#include "core/destinations/destinations.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/testing/test_flow.h"

namespace tavilune::core {
namespace {

using O = StepOutcome;
using testing::TestFlow;
using Assignments = std::vector<Assignment>;

// GoogleTest builds a new fixture for each test, so both members start empty. The ASSERT macros
// return void from the function they stand in: a failure in assign ends assign but not the test,
// and attempt_and_report, which returns a value, has to use EXPECT.
class DestinationsTest : public ::testing::Test {
 protected:
  // Pins the waiting items in order to the fields given.
  void assign(const std::vector<std::string>& fields) {
    // begin_round returns how many pins the round allows; 0 means that no round opened.
    ASSERT_GT(destinations.begin_round(flow.engine(), std::nullopt), 0u);
    for (const std::string& field : fields) {
      ASSERT_TRUE(destinations.pin(flow.engine(), field));
    }
    // end_round is true only if the round kept a pin, so an empty field list fails here.
    ASSERT_TRUE(destinations.end_round(flow.engine()));
  }

  // Starts a run over the current runnable assignments.
  std::vector<PlanStep> start_run() {
    // The last argument says whether fields may be filled at all; with false no run starts and the
    // returned plan is empty.
    return destinations.begin_run(flow.engine(), destinations.runnable(flow.engine()), true);
  }

  // Takes one step from Attempt to verdict. The spacing comes back as the verdict's pause when the
  // paste left, and as 0 when it did not. The result is empty if no attempt is in flight.
  std::optional<StepVerdict> attempt_and_report(O outcome, std::uint64_t spacing = 250) {
    const RunNext next = destinations.next_step(true);
    EXPECT_TRUE(std::holds_alternative<run_next::Attempt>(next));
    return destinations.report_step(flow.engine(), outcome, spacing);
  }

  TestFlow flow;
  Destinations destinations;
};

TEST_F(DestinationsTest, FreshRoundPinsWaitingItemsInOrderAndReplacesEveryEarlierAssignment) {
  flow.add({"A", "B", "C"});
  assign({"old-a", "old-b", "old-c"});

  // Still 3: an item that already has a field goes on waiting and can be pinned anew.
  EXPECT_EQ(destinations.begin_round(flow.engine(), std::nullopt), 3u);
  EXPECT_EQ(destinations.pin(flow.engine(), "f1"), "A");
  EXPECT_EQ(destinations.pin(flow.engine(), "f2"), "B");
  EXPECT_EQ(destinations.pins_left(), 1u);
  // The refused call leaves the open round alone, which is why end_round below still succeeds with
  // both pins.
  EXPECT_EQ(destinations.begin_round(flow.engine(), std::nullopt), 0u) << "one round at a time";
  EXPECT_TRUE(destinations.end_round(flow.engine()));

  // C loses old-c although this round never reached it: once a pin is kept, the round's pins are
  // the whole list.
  EXPECT_EQ(destinations.assignments(), (Assignments{{"A", "f1"}, {"B", "f2"}}));
  EXPECT_EQ(destinations.pins_left(), 0u);
  EXPECT_FALSE(destinations.end_round(flow.engine()));
}

// The limit is the smaller of the request and the number of waiting items: 5 requested with 3
// waiting gives 3, 2 requested gives 2. A limit of 0 opens no round, so a pin after it yields
// nothing.
TEST_F(DestinationsTest, RoundLimitFollowsRequestAndWaitingItems) {
  struct Case {
    const char* name;
    std::vector<std::string> waiting;
    std::optional<std::uint64_t> requested;
    std::uint64_t expected;
  } cases[] = {
      {"nothing requested", {"A", "B", "C"}, std::nullopt, 3},
      {"more requested than wait", {"A", "B", "C"}, 5, 3},
      {"fewer requested", {"A", "B", "C"}, 2, 2},
      {"zero requested opens nothing", {"A", "B", "C"}, 0, 0},
      {"nothing waits", {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFlow local;
    local.add(c.waiting);
    Destinations fresh;
    EXPECT_EQ(fresh.begin_round(local.engine(), c.requested), c.expected);
    EXPECT_EQ(fresh.pins_left(), c.expected);
    EXPECT_EQ(fresh.pin(local.engine(), "f").has_value(), c.expected > 0);
  }
}

TEST_F(DestinationsTest, RoundPinsAtMostTwentyFields) {
  std::vector<std::string> ids;
  for (int i = 0; i < 25; ++i) ids.push_back("item-" + std::to_string(100 + i));
  flow.add(ids);

  // 25 items wait, but a round stops at 20, so item-120 to item-124 get no field.
  ASSERT_EQ(destinations.begin_round(flow.engine(), std::nullopt), 20u);
  for (int i = 0; i < 20; ++i) {
    // The same field name is given 20 times: several items may share one field.
    EXPECT_EQ(destinations.pin(flow.engine(), "field"), ids[i]);
  }
  EXPECT_EQ(destinations.pins_left(), 0u);
  EXPECT_EQ(destinations.pin(flow.engine(), "field-21"), std::nullopt);
  EXPECT_EQ(destinations.assignments().size(), 20u);
}

// Taking a pin back returns both the item and its place in the count: pins_left goes from 2 to 1
// and back to 2.
TEST_F(DestinationsTest, UnpinFreesTheItemForTheNextPin) {
  flow.add({"A", "B"});
  EXPECT_EQ(destinations.unpin_last(), std::nullopt) << "no round";
  ASSERT_EQ(destinations.begin_round(flow.engine(), std::nullopt), 2u);
  EXPECT_EQ(destinations.unpin_last(), std::nullopt) << "no pin";

  EXPECT_EQ(destinations.pin(flow.engine(), "f1"), "A");
  EXPECT_EQ(destinations.unpin_last(), "A");
  EXPECT_EQ(destinations.destination_of("A"), std::nullopt);
  EXPECT_EQ(destinations.pins_left(), 2u);
  // A comes first again because it is the first waiting item without a pin in this round; f1
  // leaves no trace.
  EXPECT_EQ(destinations.pin(flow.engine(), "f3"), "A");
  EXPECT_EQ(destinations.destination_of("A"), "f3");
}

TEST_F(DestinationsTest, PinIsRefusedOnceEveryWaitingItemIsPinned) {
  flow.add({"A", "B", "C"});
  ASSERT_EQ(destinations.begin_round(flow.engine(), std::nullopt), 3u);
  ASSERT_EQ(destinations.pin(flow.engine(), "f1"), "A");
  // The limit of 3 was set when the round began and is not counted again. With C behind, only A
  // and B can be pinned, so the third pin fails while pins_left still says 1.
  flow.put_behind("C");
  ASSERT_EQ(destinations.pin(flow.engine(), "f2"), "B");
  EXPECT_EQ(destinations.pin(flow.engine(), "f3"), std::nullopt);
  EXPECT_EQ(destinations.pins_left(), 1u);
}

// Each pin looks for the first waiting item that this round has not pinned, in the flow's order at
// that moment. Remembering a position instead would go wrong: with A put behind, B and C wait, and
// position 1 would be C, skipping B.
TEST_F(DestinationsTest, APinNeverTakesAnItemThisRoundPinnedWhenTheFlowChangesMidRound) {
  struct Case {
    const char* name;
    std::function<void(TestFlow&)> change;
    Assignments expected;
  } cases[] = {
      {"the last item made next", [](TestFlow& f) { f.engine().make_next("C"); },
       {{"A", "f1"}, {"C", "f2"}}},
      {"the pinned item put behind", [](TestFlow& f) { f.put_behind("A"); },
       {{"A", "f1"}, {"B", "f2"}}},
      {"the item after it removed", [](TestFlow& f) { f.remove("B"); },
       {{"A", "f1"}, {"C", "f2"}}},
      {"a new item", [](TestFlow& f) { f.add({"D"}); }, {{"A", "f1"}, {"B", "f2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFlow local;
    local.add({"A", "B", "C"});
    Destinations d;
    ASSERT_EQ(d.begin_round(local.engine(), std::nullopt), 3u);
    ASSERT_EQ(d.pin(local.engine(), "f1"), "A");
    c.change(local);
    // The result is not checked here; the list below shows which item took f2, and that A keeps f1
    // even when it no longer waits.
    d.pin(local.engine(), "f2");
    EXPECT_EQ(d.assignments(), c.expected);
  }
}

// The earlier assignments are set aside while a fresh round is open and come back if it ends
// without a pin, less those whose items stopped waiting meanwhile.
TEST_F(DestinationsTest, FreshRoundWithoutPinRestoresTheAssignmentsOfItemsStillWaiting) {
  flow.add({"A", "B", "C"});
  assign({"f1", "f2", "f3"});
  flow.put_behind("B");

  ASSERT_EQ(destinations.begin_round(flow.engine(), std::nullopt), 2u);
  EXPECT_TRUE(destinations.assignments().empty()) << "a fresh round starts from nothing";
  ASSERT_EQ(destinations.pin(flow.engine(), "g1"), "A");
  ASSERT_EQ(destinations.unpin_last(), "A");
  // The one pin was taken back, so the round counts as having pinned nothing.
  EXPECT_FALSE(destinations.end_round(flow.engine()));

  // B is behind, so its f2 is not restored with the other two.
  EXPECT_EQ(destinations.assignments(), (Assignments{{"A", "f1"}, {"C", "f3"}}));
}

// A reassignment is a round for a single item that leaves the other assignments in place. Pinning
// clears the item's sent mark even if the pin is taken back; opening and closing the round without
// a pin leaves the mark as it was.
TEST_F(DestinationsTest, ReassignmentGivesOneItemAnotherFieldAndKeepsTheRest) {
  struct Case {
    const char* name;
    bool pin;
    bool unpin;
    Assignments expected;
    Assignments runnable;
  } cases[] = {
      {"pinned", true, false, {{"A", "f9"}, {"B", "f2"}}, {{"A", "f9"}, {"B", "f2"}}},
      // Taking the pin back restores the old field, no longer marked sent.
      {"pin taken back", true, true, {{"A", "f1"}, {"B", "f2"}}, {{"A", "f1"}, {"B", "f2"}}},
      {"nothing pinned", false, false, {{"A", "f1"}, {"B", "f2"}}, {{"B", "f2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFlow local;
    local.add({"A", "B"});
    Destinations d;
    ASSERT_EQ(d.begin_round(local.engine(), std::nullopt), 2u);
    d.pin(local.engine(), "f1");
    d.pin(local.engine(), "f2");
    d.end_round(local.engine());
    // A run sends A's paste, so A is no longer runnable until it is reassigned.
    ASSERT_EQ(d.begin_run(local.engine(), {{"A", "f1"}}, true).size(), 1u);
    d.next_step(true);
    d.report_step(local.engine(), O::CommandSent, 0);
    d.finish_run(local.engine());
    ASSERT_EQ(d.runnable(local.engine()), (Assignments{{"B", "f2"}}));

    ASSERT_TRUE(d.begin_reassignment(local.engine(), "A"));
    EXPECT_FALSE(d.begin_reassignment(local.engine(), "B")) << "a round is open";
    EXPECT_EQ(d.pins_left(), 1u);
    if (c.pin) {
      EXPECT_EQ(d.pin(local.engine(), "f9"), "A");
      // One pin uses up the round, although B is waiting too.
      EXPECT_EQ(d.pin(local.engine(), "f10"), std::nullopt);
    }
    if (c.unpin) {
      EXPECT_EQ(d.unpin_last(), "A");
    }
    // True only for the first case: a pin taken back counts as none, just as in a fresh round.
    EXPECT_EQ(d.end_round(local.engine()), c.pin && !c.unpin);

    EXPECT_EQ(d.assignments(), c.expected);
    // With nothing pinned, A is still listed with f1 but is not runnable, since its paste has
    // already left.
    EXPECT_EQ(d.runnable(local.engine()), c.runnable);
  }
}

TEST_F(DestinationsTest, ReassignmentOfAnUnknownItemPinsNothing) {
  EXPECT_FALSE(destinations.begin_reassignment(flow.engine(), "X")) << "nothing waits";
  flow.add({"A"});
  // With something waiting, the round opens even for an id the flow does not have; the mismatch
  // shows only when pin finds no item.
  ASSERT_TRUE(destinations.begin_reassignment(flow.engine(), "X"));
  EXPECT_EQ(destinations.pin(flow.engine(), "f1"), std::nullopt);
  EXPECT_FALSE(destinations.end_round(flow.engine()));
  EXPECT_TRUE(destinations.assignments().empty());
}

// Two orders over the same data: assignments sorts by id, giving a, b, c, while runnable follows
// the flow, giving b, c, a.
TEST_F(DestinationsTest, AssignmentsAreListedByIdAndRunnableInFlowOrder) {
  flow.add({"b", "c", "a"});
  assign({"f1", "f2", "f3"});
  EXPECT_EQ(destinations.assignments(), (Assignments{{"a", "f3"}, {"b", "f1"}, {"c", "f2"}}));
  EXPECT_EQ(destinations.runnable(flow.engine()),
            (Assignments{{"b", "f1"}, {"c", "f2"}, {"a", "f3"}}));

  destinations.unassign("c");
  flow.put_behind("b");
  // runnable filters by what waits at the time of the call and deletes nothing, so b drops out
  // here but keeps its field until prune.
  EXPECT_EQ(destinations.runnable(flow.engine()), (Assignments{{"a", "f3"}}));
  EXPECT_EQ(destinations.destination_of("b"), "f1") << "behind until pruned";
  destinations.prune(flow.engine());
  EXPECT_EQ(destinations.assignments(), (Assignments{{"a", "f3"}}));
}

TEST_F(DestinationsTest, RunFollowsFlowOrderAndCountsEveryAssignmentGiven) {
  flow.add({"A", "B", "C"});
  flow.put_behind("A");
  const std::vector<PlanStep> steps = destinations.begin_run(
      flow.engine(), {{"C", "fc"}, {"A", "fa"}, {"X", "fx"}, {"B", "fb"}}, true);
  // Steps follow the flow, so B precedes C although C was given first. The third value is the
  // 0-based place in the given list: 3 for B, 0 for C. The last value starts at 2, not 1, because
  // a given assignment that gets no step, as A and X do here, still counts.
  EXPECT_EQ(steps, (std::vector<PlanStep>{{"B", "fb", 3, 2}, {"C", "fc", 0, 3}}));
  EXPECT_TRUE(destinations.is_run_active());
}

// A refused start must keep the last run's summary, because retry_selection reads from it. The
// cases share the fixture on purpose, so that each refusal meets the same finished run.
TEST_F(DestinationsTest, RefusedRunStartChangesNothing) {
  flow.add({"A", "B"});
  // A finished run leaves a summary with one step to retry.
  ASSERT_EQ(destinations.begin_run(flow.engine(), {{"A", "f1"}}, true).size(), 1u);
  attempt_and_report(O::Failed);
  destinations.finish_run(flow.engine());
  ASSERT_EQ(destinations.retry_selection(), (std::vector<std::uint64_t>{0}));

  struct Case {
    const char* name;
    Assignments given;
    bool can_fill;
  } cases[] = {
      {"empty list", {}, true},
      {"may not fill", {{"B", "f2"}}, false},
      {"nothing listed waits", {{"X", "f2"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(destinations.begin_run(flow.engine(), c.given, c.can_fill).empty());
    EXPECT_FALSE(destinations.is_run_active());
    EXPECT_EQ(destinations.retry_selection(), (std::vector<std::uint64_t>{0}));
  }

  ASSERT_EQ(destinations.begin_run(flow.engine(), {{"B", "f2"}, {"A", "f1"}}, true).size(), 2u);
  EXPECT_TRUE(destinations.begin_run(flow.engine(), {{"A", "f1"}}, true).empty())
      << "a run is active";
  // Step 0 is A, the first in the flow, though B was given first. Asking again before a report
  // returns the same attempt and does not advance.
  EXPECT_EQ(destinations.next_step(true), RunNext{run_next::Attempt{0}});
  EXPECT_EQ(destinations.next_step(true), RunNext{run_next::Attempt{0}}) << "asked again";
}

// Each case reports its outcome for A, then lets B end the run. Only Confirmed with removal on
// takes the copy out of the flow. Pastes that left return the spacing of 250, and the five
// unresolved outcomes set the verdict's third value.
TEST_F(DestinationsTest, EachOutcomeIsRecordedWithItsVerdict) {
  struct Case {
    O outcome;
    bool remove_after_paste;
    StepVerdict verdict;
    bool copy_stays;
    bool runnable_after;  // still listed once the run finished
    bool cancelled;
  } cases[] = {
      {O::CommandSent, true, {O::CommandSent, false, false, 250}, true, false, false},
      {O::LikelyInserted, true, {O::LikelyInserted, false, false, 250}, true, false, false},
      {O::Confirmed, true, {O::Confirmed, true, false, 250}, false, false, false},
      {O::Confirmed, false, {O::Confirmed, false, false, 250}, true, false, false},
      {O::Unavailable, true, {O::Unavailable, false, true, 0}, true, true, false},
      {O::Permission, true, {O::Permission, false, true, 0}, true, true, false},
      {O::Unsupported, true, {O::Unsupported, false, true, 0}, true, true, false},
      {O::Failed, true, {O::Failed, false, true, 0}, true, true, false},
      {O::FileValidationFailed, true, {O::FileValidationFailed, false, true, 0}, true, true, false},
      {O::Skipped, true, {O::Skipped, false, false, 0}, true, true, false},
      // The platform's own stop ends the run; what follows is skipped.
      {O::Cancelled, true, {O::Cancelled, false, false, 0}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.outcome) << " remove " << c.remove_after_paste);
    TestFlow local;
    local.add({"A", "B"});
    local.set_remove_after_paste(c.remove_after_paste);
    Destinations d;
    d.begin_round(local.engine(), std::nullopt);
    d.pin(local.engine(), "fa");
    d.pin(local.engine(), "fb");
    d.end_round(local.engine());
    ASSERT_EQ(d.begin_run(local.engine(), d.runnable(local.engine()), true).size(), 2u);

    ASSERT_EQ(d.next_step(true), RunNext{run_next::Attempt{0}});
    EXPECT_EQ(d.report_step(local.engine(), c.outcome, 250), c.verdict);
    EXPECT_EQ(local.has("A"), c.copy_stays);
    EXPECT_EQ(d.destination_of("A").has_value(), c.copy_stays) << "pruned with its copy";
    // After Cancelled, B is never tried and settles as Skipped; otherwise B is attempted and
    // reported as Failed.
    const O second = c.cancelled ? O::Skipped : O::Failed;
    if (c.cancelled) {
      EXPECT_EQ(d.next_step(true), RunNext{(run_next::Settled{1, O::Skipped})});
    } else {
      ASSERT_EQ(d.next_step(true), RunNext{run_next::Attempt{1}});
      EXPECT_EQ(d.report_step(local.engine(), O::Failed, 250)->pause, 0u) << "last step";
    }
    EXPECT_EQ(d.next_step(true), RunNext{run_next::Finished{}});
    EXPECT_TRUE(d.is_run_active()) << "until finished";

    const std::optional<RunSummary> summary = d.finish_run(local.engine());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->reports,
              (std::vector<StepReport>{{"A", "fa", 1, c.outcome}, {"B", "fb", 2, second}}));
    EXPECT_EQ(summary->cancelled, c.cancelled);
    EXPECT_FALSE(d.is_run_active());
    const Assignments runnable = d.runnable(local.engine());
    // A leads the flow, so looking at the front is enough; when A has left the list, B stands
    // there.
    EXPECT_EQ(!runnable.empty() && runnable.front().entry_id == "A", c.runnable_after);
  }
}

TEST_F(DestinationsTest, PlatformRefusalSettlesTheRestWithoutTrying) {
  flow.add({"A", "B", "C"});
  assign({"f1", "f2", "f3"});
  ASSERT_EQ(start_run().size(), 3u);

  // Passing false settles the step as Permission without an Attempt.
  EXPECT_EQ(destinations.next_step(false), RunNext{(run_next::Settled{0, O::Permission})});
  // Passing true again does not revive the run: the refusal stopped it, so the other steps are
  // Skipped.
  EXPECT_EQ(destinations.next_step(true), RunNext{(run_next::Settled{1, O::Skipped})});
  EXPECT_EQ(destinations.next_step(true), RunNext{(run_next::Settled{2, O::Skipped})});
  EXPECT_EQ(destinations.next_step(true), RunNext{run_next::Finished{}});
  // No step was handed out as an Attempt, so there is nothing to report on and the outcome is
  // dropped.
  EXPECT_EQ(destinations.report_step(flow.engine(), O::Confirmed, 0), std::nullopt);

  const std::optional<RunSummary> summary = destinations.finish_run(flow.engine());
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->cancelled);
  EXPECT_EQ(destinations.runnable(flow.engine()).size(), 3u) << "nothing was sent";
}

// A person's stop settles the untried steps as Cancelled, where the platform's stop settles them
// as Skipped.
TEST_F(DestinationsTest, PersonsStopKeepsAPasteThatLeftAndCancelsTheRest) {
  struct Case {
    const char* name;
    O reported;
    StepVerdict verdict;
  } cases[] = {
      {"paste already left", O::Confirmed, {O::Confirmed, false, false, 250}},
      {"failure after the stop is no failure", O::Failed, {O::Cancelled, false, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFlow local;
    local.add({"A", "B", "C"});
    Destinations d;
    ASSERT_EQ(d.begin_run(local.engine(), {{"A", "f1"}, {"B", "f2"}, {"C", "f3"}}, true).size(),
              3u);
    d.next_step(true);
    d.report_step(local.engine(), O::CommandSent, 250);
    ASSERT_EQ(d.next_step(true), RunNext{run_next::Attempt{1}});
    d.request_abort();
    // The report arrives before the next next_step, so it still counts. A paste that left keeps
    // its outcome and pause; a failure is recorded as Cancelled and does not set the failure flag.
    EXPECT_EQ(d.report_step(local.engine(), c.reported, 250), c.verdict);
    EXPECT_EQ(d.next_step(true), RunNext{(run_next::Settled{2, O::Cancelled})});
    EXPECT_EQ(d.next_step(true), RunNext{run_next::Finished{}});
    EXPECT_TRUE(d.finish_run(local.engine())->cancelled);
  }
}

// With the last step already reported there is nothing left to cancel, so neither way of stopping
// marks the summary as cancelled.
TEST_F(DestinationsTest, StopAfterTheLastStepLeavesTheRunUncancelled) {
  struct Case {
    const char* name;
    void (*stop)(Destinations&);
  } cases[] = {
      {"person's stop", [](Destinations& d) { d.request_abort(); }},
      {"discard", [](Destinations& d) { d.discard(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFlow local;
    local.add({"A"});
    Destinations d;
    ASSERT_EQ(d.begin_run(local.engine(), {{"A", "f1"}}, true).size(), 1u);
    d.next_step(true);
    d.report_step(local.engine(), O::Confirmed, 250);
    c.stop(d);
    EXPECT_EQ(d.next_step(true), RunNext{run_next::Finished{}});
    EXPECT_FALSE(d.finish_run(local.engine())->cancelled);
    // The summary is handed out once; the first finish_run ended the run.
    EXPECT_EQ(d.finish_run(local.engine()), std::nullopt) << "no run";
  }
}

TEST_F(DestinationsTest, StepInFlightIsCancelledWhenTheRunStopsBeforeItsReport) {
  flow.add({"A", "B"});
  ASSERT_EQ(destinations.begin_run(flow.engine(), {{"A", "f1"}, {"B", "f2"}}, true).size(), 2u);
  ASSERT_EQ(destinations.next_step(true), RunNext{run_next::Attempt{0}});
  destinations.request_abort();
  // Calling next_step after the stop settles the step in flight, which closes it to reports. Had
  // the report come before this call, it would have been accepted.
  EXPECT_EQ(destinations.next_step(true), RunNext{(run_next::Settled{0, O::Cancelled})});
  EXPECT_EQ(destinations.report_step(flow.engine(), O::Confirmed, 0), std::nullopt)
      << "its report comes too late";
}

TEST_F(DestinationsTest, DiscardStopsTheRunAndMarksNothingSent) {
  flow.add({"A", "B"});
  assign({"f1", "f2"});
  ASSERT_EQ(start_run().size(), 2u);
  // A round opened during the run gives discard three things to end: the assignments, the round
  // and the run.
  ASSERT_TRUE(destinations.begin_reassignment(flow.engine(), "B"));
  attempt_and_report(O::CommandSent);

  destinations.discard();
  EXPECT_TRUE(destinations.assignments().empty());
  EXPECT_EQ(destinations.pin(flow.engine(), "f9"), std::nullopt) << "round closed";
  EXPECT_EQ(destinations.next_step(true), RunNext{(run_next::Settled{1, O::Cancelled})});

  // Fields picked again before the run ends are not taken as sent by it.
  assign({"g1", "g2"});
  const std::optional<RunSummary> summary = destinations.finish_run(flow.engine());
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->cancelled);
  // A's paste went to f1, but A now has g1, so finishing the old run must not take it off the
  // list.
  EXPECT_EQ(destinations.runnable(flow.engine()), (Assignments{{"A", "g1"}, {"B", "g2"}}));
}

TEST_F(DestinationsTest, ConfirmedPasteOfACopyThatLeftMeanwhileRemovesNothingElse) {
  flow.add({"A", "B"});
  flow.set_remove_after_paste(true);
  ASSERT_EQ(destinations.begin_run(flow.engine(), {{"A", "f1"}, {"B", "f2"}}, true).size(), 2u);
  ASSERT_EQ(destinations.next_step(true), RunNext{run_next::Attempt{0}});
  // A leaves the flow between the attempt and its report. The verdict still says consumed, but B,
  // now first in the flow, must stay.
  flow.remove("A");
  const std::optional<StepVerdict> verdict =
      destinations.report_step(flow.engine(), O::Confirmed, 250);
  ASSERT_TRUE(verdict);
  EXPECT_TRUE(verdict->consumed);
  EXPECT_TRUE(flow.has("B"));
  EXPECT_EQ(flow.waiting_count(), 1u);
}

// What counts as sent is the item together with its field: A went to f1, so its new field f9 is
// still to be served when the run finishes.
TEST_F(DestinationsTest, AnItemGivenAnotherFieldMidRunStaysRunnableForIt) {
  flow.add({"A", "B"});
  assign({"f1", "f2"});
  ASSERT_EQ(start_run().size(), 2u);
  attempt_and_report(O::CommandSent);
  ASSERT_TRUE(destinations.begin_reassignment(flow.engine(), "A"));
  ASSERT_EQ(destinations.pin(flow.engine(), "f9"), "A");
  ASSERT_TRUE(destinations.end_round(flow.engine()));
  attempt_and_report(O::CommandSent);
  ASSERT_TRUE(destinations.finish_run(flow.engine()));
  EXPECT_EQ(destinations.runnable(flow.engine()), (Assignments{{"A", "f9"}}))
      << "f1 was delivered, f9 never was; B's field was delivered";
}

TEST_F(DestinationsTest, RetryTakesTheFailedAssignmentsOfTheLastRun) {
  flow.add({"A", "B", "C"});
  // The flow orders the steps A, B, B again, C, which are places 2, 1, 3 and 0 of this list. Retry
  // selects places in this list, not step numbers, and takes every place of an item that failed:
  // the second B was only Skipped but returns with the first. C was Cancelled and stays out.
  const Assignments given{{"C", "f3"}, {"B", "f2"}, {"A", "f1"}, {"B", "f2-again"}};
  ASSERT_EQ(destinations.begin_run(flow.engine(), given, true).size(), 4u);
  attempt_and_report(O::Confirmed);  // A
  EXPECT_TRUE(destinations.retry_selection().empty()) << "during a run";
  attempt_and_report(O::Failed);     // B
  attempt_and_report(O::Skipped);    // B again
  attempt_and_report(O::Cancelled);  // C
  destinations.finish_run(flow.engine());

  // B is listed twice in what the run was given, so both places come back.
  EXPECT_EQ(destinations.retry_selection(), (std::vector<std::uint64_t>{1, 3}));
}

TEST_F(DestinationsTest, SummaryTallyGroupsTheReportedOutcomes) {
  flow.add({"A", "B", "C"});
  ASSERT_EQ(
      destinations.begin_run(flow.engine(), {{"A", "f1"}, {"B", "f2"}, {"C", "f3"}}, true).size(),
      3u);
  attempt_and_report(O::LikelyInserted);
  attempt_and_report(O::Unsupported);
  attempt_and_report(O::CommandSent);
  // The lists are succeeded, command_sent and unresolved, holding step positions: LikelyInserted
  // at 0, CommandSent at 2, Unsupported at 1. The flag is true because both the first and the last
  // list have entries.
  const Tally expected{{0}, {2}, {1}, true};
  EXPECT_EQ(destinations.finish_run(flow.engine())->tally(), expected);
}

}  // namespace
}  // namespace tavilune::core
