/*
 * Drives the engine's destination rounds and runs through its public calls. A round pairs waiting
 * copies, in Flow order, with destination ids as each one is pinned, and leaves assignments behind
 * in the engine. A run takes a list of assignments, sorts them into steps, and is then driven by
 * asking for the next step and reporting its outcome until the answer is Finished; finishing the
 * run gives the summary. Each engine test builds its own engine, so no round, assignment or run
 * leaks from one test or table case into another.
 */
#include <gtest/gtest.h>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;
using O = DestinationOutcomeKind;
using Assignments = std::vector<DestinationAssignment>;

// An engine on, with copies A, B and C waiting.
std::shared_ptr<TaviluneEngine> engine_with_abc(bool remove_after_paste = false) {
  SettingsData settings = roomy_settings();
  // When set, a confirmed step takes its copy out of the Flow; when not, a pasted copy stays in
  // the Flow behind the waiting ones.
  settings.remove_after_paste = remove_after_paste;
  auto engine = enabled_engine(settings);
  // The order of this loop is the Flow order: A is next and C is last, and the expected pins and
  // original indexes rest on that.
  for (const char* id : {"A", "B", "C"}) observe_text(*engine, id, std::string("text ") + id);
  return engine;
}

TEST(EngineDestinationsTest, RoundOpensForWhatWaitsAndCountsNegativeRequestsAsNone) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> requested;
    std::uint32_t expected;
  } cases[] = {
      {"nothing requested", std::nullopt, 3},
      {"negative", -1, 0},
      {"zero", 0, 0},
      {"two", 2, 2},
      {"above what waits", 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case, since a round opened by one case would still be open in the
    // next.
    auto engine = engine_with_abc();
    EXPECT_EQ(engine->begin_destination_round(c.requested), c.expected);
    EXPECT_EQ(engine->destination_pins_left(), c.expected);
    // A round of zero takes no pin at all, although three copies are waiting.
    EXPECT_EQ(engine->pin_destination("f").has_value(), c.expected > 0);
  }
}

TEST(EngineDestinationsTest, WithoutRoundOrRunEveryCallAnswersItsRefusal) {
  auto engine = engine_with_abc();
  EXPECT_EQ(engine->pin_destination("f1"), std::nullopt);
  EXPECT_EQ(engine->unpin_last_destination(), std::nullopt);
  EXPECT_EQ(engine->destination_pins_left(), 0u);
  EXPECT_FALSE(engine->end_destination_round());
  // With no run the answer is Finished, so a loop that drives steps ends at once instead of
  // attempting anything.
  EXPECT_EQ(engine->next_destination_step(true), DestinationNextKind{destination_next::Finished{}});
  EXPECT_EQ(engine->report_destination_step(O::Confirmed, 100), std::nullopt);
  EXPECT_EQ(engine->finish_destination_run(), std::nullopt);
  EXPECT_FALSE(engine->is_destination_run_active());
  EXPECT_TRUE(engine->destination_retry_selection().empty());
  EXPECT_TRUE(engine->begin_destination_run({}, true).empty());
}

TEST(EngineDestinationsTest, RunPastesPinnedFieldsInFlowOrderAndReportsEachStep) {
  auto engine = engine_with_abc(/*remove_after_paste=*/true);
  ASSERT_EQ(engine->begin_destination_round(std::nullopt), 3u);
  EXPECT_EQ(engine->pin_destination("name"), "A");
  EXPECT_EQ(engine->pin_destination("street"), "B");
  EXPECT_EQ(engine->pin_destination("town"), "C");
  ASSERT_TRUE(engine->end_destination_round());
  EXPECT_EQ(engine->destination_of("B"), "street");

  // Handed over out of order: the steps still follow the Flow.
  const Assignments given{{"C", "town"}, {"A", "name"}, {"B", "street"}};
  const std::vector<DestinationStep> steps = engine->begin_destination_run(given, true);
  ASSERT_EQ(steps.size(), 3u);
  // The assignment number is an index into the list handed over, while original_index is the
  // copy's one-based place in the Flow. A stood second in the list, giving 1 and 1; C stood first
  // there but is third in the Flow, giving 0 and 3.
  EXPECT_EQ(steps[0].assignment, 1u);
  EXPECT_EQ(steps[0].entry, *engine->entry_by_id("A"));
  EXPECT_EQ(steps[0].destination_id, "name");
  EXPECT_EQ(steps[0].original_index, 1u);
  EXPECT_EQ(steps[2].assignment, 0u);
  EXPECT_EQ(steps[2].original_index, 3u);
  EXPECT_TRUE(engine->is_destination_run_active());

  // One outcome of each kind, since they part ways afterwards: a confirmed copy is consumed, a
  // failed step may be tried again, and one whose command was merely sent is neither.
  const O reported[] = {O::Confirmed, O::Failed, O::CommandSent};
  const DestinationVerdict verdicts[] = {{O::Confirmed, true, false, 250},
                                         {O::Failed, false, true, 0},
                                         {O::CommandSent, false, false, 0}};
  for (std::uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Attempt carries the position in the sorted steps, not the index in the list handed over.
    ASSERT_EQ(engine->next_destination_step(true),
              DestinationNextKind{destination_next::Attempt{i}});
    EXPECT_EQ(engine->report_destination_step(reported[i], 250), verdicts[i]);
  }
  EXPECT_EQ(ids_of(engine->all_entries()), (std::vector<std::string>{"B", "C"}))
      << "the confirmed copy left the Flow";
  EXPECT_EQ(engine->next_destination_step(true), DestinationNextKind{destination_next::Finished{}});
  EXPECT_TRUE(engine->is_destination_run_active()) << "until finished";

  const std::optional<DestinationRunSummary> summary = engine->finish_destination_run();
  ASSERT_TRUE(summary);
  // The reports keep the places taken when the run began: B is still 2 although A has left the
  // Flow by now.
  EXPECT_EQ(summary->reports,
            (std::vector<DestinationStepReport>{{"A", "name", 1, O::Confirmed},
                                                {"B", "street", 2, O::Failed},
                                                {"C", "town", 3, O::CommandSent}}));
  EXPECT_FALSE(summary->cancelled);
  EXPECT_EQ(engine->destination_retry_selection(), (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(engine->runnable_destinations(), (Assignments{{"B", "street"}}))
      << "C's paste left, A is gone";
  // An assignment outlives a step that was sent: C stays assigned though it is no longer runnable,
  // and A alone is dropped because its copy is gone.
  EXPECT_EQ(engine->destination_assignments(), (Assignments{{"B", "street"}, {"C", "town"}}));
}

TEST(EngineDestinationsTest, PersonsStopRecordsAnUnsentStepAndTheRestAsCancelled) {
  auto engine = engine_with_abc();
  ASSERT_EQ(engine->begin_destination_run({{"A", "f1"}, {"B", "f2"}, {"C", "f3"}}, true).size(),
            3u);
  ASSERT_EQ(engine->next_destination_step(true), DestinationNextKind{destination_next::Attempt{0}});
  // The stop arrives between the attempt and its report, so the step under way still has to be
  // reported.
  engine->request_destination_abort();
  // Unavailable means nothing was pasted, so after the stop the engine records the step as
  // Cancelled instead of what was reported.
  EXPECT_EQ(engine->report_destination_step(O::Unavailable, 250),
            (DestinationVerdict{O::Cancelled, false, false, 0}));
  // The remaining steps come back already settled, one for each call, and need no report before
  // the next is asked for.
  EXPECT_EQ(engine->next_destination_step(true),
            DestinationNextKind{(destination_next::Settled{1, O::Cancelled})});
  EXPECT_EQ(engine->next_destination_step(true),
            DestinationNextKind{(destination_next::Settled{2, O::Cancelled})});
  const std::optional<DestinationRunSummary> summary = engine->finish_destination_run();
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->cancelled);
  EXPECT_TRUE(engine->destination_retry_selection().empty()) << "a stopped step is no failure";
}

TEST(EngineDestinationsTest, DiscardForgetsAssignmentsAndPruneDropsWhatWentBehind) {
  auto engine = engine_with_abc();
  ASSERT_EQ(engine->begin_destination_round(std::nullopt), 3u);
  engine->pin_destination("f1");
  engine->pin_destination("f2");
  engine->end_destination_round();
  // An ordinary paste puts A behind, yet its assignment stays until prune_destinations is called.
  EXPECT_EQ(paste_one(*engine), "A");
  engine->unassign_destination("B");
  EXPECT_EQ(engine->destination_assignments(), (Assignments{{"A", "f1"}}));
  engine->prune_destinations();
  EXPECT_TRUE(engine->destination_assignments().empty());

  // The next pin goes to the named copy: C gets it although B, now unassigned, waits ahead of it.
  ASSERT_TRUE(engine->begin_destination_reassignment("C"));
  EXPECT_EQ(engine->pin_destination("f3"), "C");
  engine->discard_destinations();
  EXPECT_TRUE(engine->destination_assignments().empty());
  EXPECT_EQ(engine->destination_pins_left(), 0u) << "the round is closed";
}

TEST(EngineDestinationsTest, RunTallyGivesPositionsByGroup) {
  EXPECT_EQ(destination_run_tally({}), DestinationRunTally{});
  // Groups hold zero-based positions in the given list, in the order confirmed, sent, failed:
  // CommandSent stands at 2 and Failed at 1. Cancelled at 3 joins no group and just sets the flag.
  EXPECT_EQ(destination_run_tally({O::Confirmed, O::Failed, O::CommandSent, O::Cancelled}),
            (DestinationRunTally{{0}, {2}, {1}, true}));
}

}  // namespace
}  // namespace tavilune::core
