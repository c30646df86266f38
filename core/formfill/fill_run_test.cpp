// Tests of a fill run: stepping, stops, reports out of turn, what Undo Fill
// takes back, and many threads reporting at once.
#include "core/formfill/fill_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tavilune::core {
namespace {

using fill_next::Attempt;
using fill_next::Finished;
namespace row_state = fill_row_state;

// The first two outcomes mean that the paste left, so their rows appear in undo_rows() and
// consumed_copies(); the third keeps its row out of both.
const FillOutcome kChecked = fill_outcome::Checked{};
const FillOutcome kSent = fill_outcome::Sent{FillSentWhy::Differs};
const FillOutcome kMissed = fill_outcome::NotReached{FillMissWhy::NoFocus};

// Rows: Fill "a", ForYou Secure, Fill "b", Fill "c".
FillPlan three_to_fill() {
  // All three copies are text and the secure field uses up none, so "mail" receives "b".
  return fill_plan({{"a", true}, {"b", true}, {"c", true}}, {{"name", FillFieldNature::Text},
                                                             {"password", FillFieldNature::Secure},
                                                             {"mail", FillFieldNature::Text},
                                                             {"phone", FillFieldNature::Text}});
}

TEST(FillRun, HandsOutRowsInPlanOrderUntilFinished) {
  FillRun run(three_to_fill());

  EXPECT_EQ(run.next(), FillNext(Attempt{.row = 0, .copy_id = "a", .ordinal = 1, .of = 3}));
  // Asked again before a report, it names the same row and hands out nothing new.
  EXPECT_EQ(run.next(), FillNext(Attempt{.row = 0, .copy_id = "a", .ordinal = 1, .of = 3}));
  EXPECT_TRUE(run.report(0, kChecked));
  // The row jumps from 0 to 2 while the ordinal goes from 1 to 2, since the secure row is not
  // among those to fill.
  EXPECT_EQ(run.next(), FillNext(Attempt{.row = 2, .copy_id = "b", .ordinal = 2, .of = 3}));
  EXPECT_TRUE(run.report(2, kSent));
  EXPECT_EQ(run.next(), FillNext(Attempt{.row = 3, .copy_id = "c", .ordinal = 3, .of = 3}));
  // Nothing is Waiting any more, but row 3 is still Filling, and that alone keeps the run open.
  EXPECT_FALSE(run.summary().finished);
  EXPECT_TRUE(run.report(3, kMissed));
  EXPECT_EQ(run.next(), FillNext(Finished{}));

  const FillSummary summary = run.summary();
  EXPECT_EQ(summary.states, (std::vector<FillRowState>{
                                row_state::Done{kChecked}, row_state::ForYou{FillForYou::Secure},
                                row_state::Done{kSent}, row_state::Done{kMissed}}));
  EXPECT_EQ(summary.checked, 1u);
  EXPECT_EQ(summary.sent, 1u);
  EXPECT_EQ(summary.not_reached, 1u);
  EXPECT_EQ(summary.waiting, 0u);
  EXPECT_EQ(summary.for_you, 1u);
  EXPECT_TRUE(summary.finished);
  // Row 3 was tried but not reached, so there is nothing to take back for it and its copy "c" is
  // not consumed.
  EXPECT_EQ(run.undo_rows(), (std::vector<uint32_t>{2, 0}));
  EXPECT_EQ(run.consumed_copies(), (std::vector<std::string>{"a", "b"}));

  // Once finished nothing changes any more.
  run.stop(FillStop::Person);
  EXPECT_EQ(run.summary(), summary);
}

TEST(FillRun, RefusesReportsForRowsNotBeingTried) {
  struct Case {
    const char* name;
    uint32_t row;
  };
  // The plan has four rows, so 4 is the first index past the end. The largest number would expose
  // a range test that adds to the row and wraps round.
  const Case cases[] = {{"a row still waiting", 2},
                        {"a row left to the person", 1},
                        {"a row out of range", 4},
                        {"the largest row number", UINT32_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case, always with row 0 in flight, so a refusal cannot be due to an
    // idle run.
    FillRun run(three_to_fill());
    ASSERT_EQ(run.next(), FillNext(Attempt{.row = 0, .copy_id = "a", .ordinal = 1, .of = 3}));
    const FillSummary before = run.summary();
    EXPECT_FALSE(run.report(c.row, kChecked));
    // Comparing whole summaries shows that a refused report changes no state and no count.
    EXPECT_EQ(run.summary(), before);
  }

  FillRun run(three_to_fill());
  run.next();
  EXPECT_TRUE(run.report(0, kChecked));
  EXPECT_FALSE(run.report(0, kSent));  // already reported: the first outcome stays
  EXPECT_EQ(run.summary().states[0], FillRowState(row_state::Done{kChecked}));
}

TEST(FillRun, StopWaitsForTheRowBeingTriedThenFinishes) {
  FillRun run(three_to_fill());
  run.next();
  run.stop(FillStop::Person);
  run.stop(FillStop::FrontChanged);  // the first reason is kept

  // The row in flight may have pasted, so it is still handed out until reported.
  EXPECT_EQ(run.next(), FillNext(Attempt{.row = 0, .copy_id = "a", .ordinal = 1, .of = 3}));
  FillSummary stopping = run.summary();
  EXPECT_FALSE(stopping.finished);
  // Four rows, one of them Filling: two waiting and one left to the person make 3.
  EXPECT_EQ(stopping.waiting + stopping.for_you, 3u);  // the row being tried counts nowhere

  EXPECT_TRUE(run.report(0, kChecked));
  EXPECT_EQ(run.next(), FillNext(Finished{}));
  const FillSummary summary = run.summary();
  EXPECT_EQ(summary.stopped, FillStop::Person);
  EXPECT_TRUE(summary.finished);
  // Rows not reached before the stop stay Waiting and are still counted so, even though the run is
  // finished.
  EXPECT_EQ(summary.waiting, 2u);
  EXPECT_EQ(summary.states[3], FillRowState(row_state::Waiting{}));
  EXPECT_EQ(run.undo_rows(), (std::vector<uint32_t>{0}));
  EXPECT_EQ(run.consumed_copies(), (std::vector<std::string>{"a"}));
}

TEST(FillRun, StopBetweenRowsEndsTheRunAtOnce) {
  FillRun run(three_to_fill());
  run.next();
  run.report(0, kSent);
  // No row is Filling at this point, so the stop takes effect at the very next call and row 2 is
  // never handed out.
  run.stop(FillStop::WindowMoved);
  EXPECT_EQ(run.next(), FillNext(Finished{}));
  EXPECT_TRUE(run.summary().finished);
  EXPECT_EQ(run.summary().stopped, FillStop::WindowMoved);
}

TEST(FillRun, PlanWithNothingToFillIsFinishedFromTheStart) {
  // The first plan has no rows at all; the second has two rows, both left to the person. Neither
  // has a row that could become Waiting.
  const FillPlan plans[] = {
      fill_plan({{"a", true}}, {}),
      fill_plan({{"a", true}},
                {{"pw", FillFieldNature::Secure}, {"menu", FillFieldNature::NotText}}),
  };
  for (const FillPlan& plan : plans) {
    FillRun run(plan);
    run.stop(FillStop::Person);  // a stop after the end is not recorded
    const FillSummary summary = run.summary();
    EXPECT_TRUE(summary.finished);
    EXPECT_EQ(summary.stopped, std::nullopt);
    EXPECT_EQ(summary.checked + summary.sent + summary.not_reached + summary.waiting, 0u);
    // Holds for the plan without rows too, where both sides are 0.
    EXPECT_EQ(summary.for_you, plan.rows.size());
    EXPECT_EQ(run.next(), FillNext(Finished{}));
    EXPECT_TRUE(run.undo_rows().empty());
  }
}

TEST(FillRun, ThreadsSteppingTogetherFillEveryRowExactlyOnce) {
  std::vector<FillCopy> copies;
  std::vector<FillField> fields;
  // Twenty is the ceiling of one fill, so no field is dropped and each copy has its row.
  for (int i = 0; i < 20; ++i) {
    copies.push_back({.id = "c" + std::to_string(i), .is_text = true});
    fields.push_back({.id = "f" + std::to_string(i), .nature = FillFieldNature::Text});
  }
  FillRun run(fill_plan(copies, fields));

  // Atomic because the threads add to it outside the run's own mutex.
  std::atomic<int> accepted = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // Each thread loops until it is told Finished. While a row is in flight all callers are
      // given that same row, and whichever report comes first moves the run on, so no thread has
      // to wait for a particular other one.
      for (;;) {
        const FillNext next = run.next();
        const auto* attempt = std::get_if<Attempt>(&next);
        if (attempt == nullptr) return;
        // Several threads may be handed the same row; only one report counts.
        if (run.report(attempt->row, kChecked)) ++accepted;
        // The result is not used; the call only mixes reads of the state in with the changes made
        // by other threads.
        run.summary();
      }
    });
  }
  // All threads must have ended before the checks, and before the run they hold by reference goes
  // away.
  for (std::thread& thread : threads) thread.join();

  // Twenty rows and twenty accepted reports: none was lost and none counted twice, however often a
  // row was handed out.
  EXPECT_EQ(accepted, 20);
  EXPECT_EQ(run.summary().checked, 20u);
  std::vector<std::string> in_order;
  for (const FillCopy& copy : copies) in_order.push_back(copy.id);
  // At most one row is in flight at a time, so the rows are tried in plan order even with racing
  // threads, and the copies come out as c0 to c19.
  EXPECT_EQ(run.consumed_copies(), in_order);
}

}  // namespace
}  // namespace tavilune::core
