/*
 * Drives ask from a second thread while the test thread runs the simulated main queue and moves a
 * virtual clock, so deadlines pass without real waiting. Each test starts the asker, steers queue
 * and clock into one order of events, then joins through finish and checks the answer.
 */
#include "kit/Input/deadline_hop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace deadline_hop_test {
namespace {

using namespace std::chrono_literals;
using Answer = DeadlineHop::Answer<int>;
using Kind = Answer::Kind;

// Asks from a helper thread, as the key tap does, while the test plays the main thread.
class DeadlineHopTest : public ::testing::Test {
 protected:
  void ask(int64_t startMs, std::function<int()> work) {
    asker_ = std::thread([this, startMs, work = std::move(work)] {
      answer_ = DeadlineHop::ask<int>(
          desktop.executor().main(), desktop.clock(), startMs, 250,
          [this](int late) { lateResults.push_back(late); }, work);
      asked_.set_value();
    });
  }
  Answer finish() {
    // The join makes the asker's write to answer_ visible here. It works once per test, and each
    // test needs it, since destroying a joinable thread ends the program.
    asker_.join();
    return *answer_;
  }
  platform::VirtualClock& clock() { return desktop.virtualClock(); }
  // For work that must outlast the asker's answer.
  void awaitTheAnswer() { asked_.get_future().wait(); }

  platform::sim::Desktop desktop;
  std::vector<int> lateResults;
  int runs = 0;

 private:
  std::thread asker_;
  // A promise gives out its future once, so awaitTheAnswer can be called only once per test.
  std::promise<void> asked_;
  std::optional<Answer> answer_;
};

TEST_F(DeadlineHopTest, WorkDoneInTheFirstWindowIsAnswered) {
  ask(250, [this] { return ++runs; });
  clock().awaitSleepers(1);
  desktop.runUntilIdle();
  auto answer = finish();
  EXPECT_EQ(answer.kind, Kind::answered);
  EXPECT_EQ(answer.value, 1);
  // The clock never moved, so the answer came from the signal and not from a deadline.
  EXPECT_EQ(clock().uptime(), 0ns);
  EXPECT_TRUE(lateResults.empty());
}

TEST_F(DeadlineHopTest, WorkNotStartedInTimeNeverRuns) {
  ask(250, [this] { return ++runs; });
  // ask adds the window to the uptime it reads, so it has to be waiting before the clock moves;
  // otherwise its deadline would land at 500 ms.
  clock().awaitSleepers(1);
  clock().advance(250ms);
  EXPECT_EQ(finish().kind, Kind::notStarted);
  // The queued closure still runs here, finds the slot cancelled and returns before calling the
  // work.
  desktop.runUntilIdle();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(lateResults.empty());
}

TEST_F(DeadlineHopTest, WorkStartedInTimeGetsTheSecondWindow) {
  ask(250, [this] {
    // The first window ends while the slot is running, so ask waits again, until 250 + 250 = 500
    // ms. The later 100 ms bring the clock to 350 ms, within that window.
    clock().advance(250ms);
    clock().awaitSleepers(1);
    clock().advance(100ms);
    return 7;
  });
  clock().awaitSleepers(1);
  desktop.runUntilIdle();
  auto answer = finish();
  EXPECT_EQ(answer.kind, Kind::answered);
  EXPECT_EQ(answer.value, 7);
  EXPECT_TRUE(lateResults.empty());
}

TEST_F(DeadlineHopTest, SlowWorkIsGivenUpAndItsResultGoesToTheLateHandler) {
  ask(250, [this] {
    clock().advance(250ms);
    clock().awaitSleepers(1);
    clock().advance(250ms);
    // Without this wait the work could store its value before ask marks the slot abandoned, and
    // the kind would be answered instead of gaveUp.
    awaitTheAnswer();
    return 9;
  });
  clock().awaitSleepers(1);
  desktop.runUntilIdle();
  EXPECT_EQ(finish().kind, Kind::gaveUp);
  EXPECT_EQ(lateResults, std::vector<int>{9});
}

TEST_F(DeadlineHopTest, AZeroFirstWindowAnswersNotStartedForWorkStillQueued) {
  // A zero window ends at the current uptime, so the clock needs no advance.
  ask(0, [this] { return ++runs; });
  EXPECT_EQ(finish().kind, Kind::notStarted);
  desktop.runUntilIdle();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace deadline_hop_test
}  // namespace tavilune::kit
