// The clock-bound semaphore across a helper thread and on the main thread.
#include "platform/semaphore.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/sim/desktop.h"
#include "platform/testing/waiting_helper.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;
using testing::WaitingHelper;

// The helper's wait of 250 ms is tried with a signal at 100 ms, with one at 249 ms, the last
// millisecond before the deadline, and with none.
TEST(SemaphoreTest, HelperGivesUpExactlyAtTheDeadlineUnlessSignalledFirst) {
  struct Case {
    const char* name;
    std::optional<Nanoseconds> signalAt;
    bool answer;
    Nanoseconds endedAt;
  } cases[] = {
      {"signal well before the deadline", 100ms, true, 100ms},
      {"signal a moment before the deadline", 249ms, true, 249ms},
      {"no signal", std::nullopt, false, 250ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Semaphore semaphore(desktop.clock());
    WaitingHelper helper(desktop, [&] { return semaphore.waitFor(250ms); });
    // The deadline counts from the moment the helper starts to wait, so the clock may move only
    // once it sleeps.
    helper.awaitSleeping();
    if (c.signalAt) {
      desktop.advance(*c.signalAt);
      semaphore.signal();
    } else {
      // Asleep at 249 ms and awake at 250 ms, which pins the end to the exact deadline.
      desktop.advance(249ms);
      EXPECT_TRUE(helper.isSleeping());
      desktop.advance(1ms);
      EXPECT_FALSE(helper.isSleeping());
    }
    WaitingHelper::Outcome outcome = helper.finish();
    EXPECT_EQ(outcome.answer, c.answer);
    EXPECT_EQ(outcome.endedAt, c.endedAt);
  }
}

// The initial count of 1 serves the first wait; the second finds 0 and fails at once. Neither
// moves the clock.
TEST(SemaphoreTest, CountTakenBeforeTheWaitIsAnsweredAtOnce) {
  sim::Desktop desktop;
  Semaphore semaphore(desktop.clock(), 1);
  EXPECT_TRUE(semaphore.waitFor(0ms));
  EXPECT_FALSE(semaphore.waitFor(0ms));
  EXPECT_EQ(desktop.clock().uptime(), 0ms);
}

// The waiting main thread is also the one that has to run the queue's work, so the wait itself
// must drive both the queue and the clock. A signal due at 30 ms ends it there; one due at 90 ms
// lies past the limit, and the clock stops at 60 ms.
TEST(SemaphoreTest, MainThreadWaitKeepsOtherQueuesGoingAndLetsTimePass) {
  struct Case {
    const char* name;
    Nanoseconds signalAfter;
    bool answer;
    Nanoseconds endedAt;
  } cases[] = {
      {"a serial queue signals within the limit", 30ms, true, 30ms},
      {"the signal would come too late", 90ms, false, 60ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Semaphore semaphore(desktop.clock());
    desktop.executor().serialQueue("com.tavilune.clipboard-watch").postAfter(c.signalAfter, [&] {
      semaphore.signal();
    });
    EXPECT_EQ(semaphore.waitFor(60ms), c.answer);
    EXPECT_EQ(desktop.clock().uptime(), c.endedAt);
  }
}

}  // namespace
}  // namespace tavilune::platform
