// Waiting on a condition with a deadline, across a helper thread.
#include "platform/condition.h"

#include <gtest/gtest.h>

#include <mutex>

#include "platform/sim/desktop.h"
#include "platform/testing/waiting_helper.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;
using testing::WaitingHelper;

TEST(ConditionTest, WaiterEndsWhenItsStateChangesOrAtTheDeadline) {
  struct Case {
    const char* name;
    int setTo;  // the guarded value the test writes at 30 ms
    bool answer;
    Nanoseconds endedAt;
  } cases[] = {
      {"the awaited change", 1, true, 30ms},
      {"a broadcast of some other change", 2, false, 120ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Condition condition(desktop.clock());
    int value = 0;  // guarded by `condition`
    WaitingHelper helper(desktop, [&] {
      // The wait gives this lock up while the helper sleeps, which lets the test take it to write
      // the value.
      std::unique_lock held(condition);
      return condition.waitUntil(120ms, [&] { return value == 1; });
    });
    // Time moves only once the helper sleeps, so the change at 30 ms meets a waiter.
    helper.awaitSleeping();
    desktop.advance(30ms);
    {
      // Released before `finish`, as the helper needs the lock back to end its wait.
      std::lock_guard held(condition);
      value = c.setTo;
      condition.broadcast();
    }
    // A value of 2 wakes the helper but fails its predicate, so it sleeps again; 30 ms and 90 ms
    // more reach its 120 ms deadline.
    if (!c.answer) {
      helper.awaitSleeping();
      desktop.advance(90ms);
    }
    WaitingHelper::Outcome outcome = helper.finish();
    EXPECT_EQ(outcome.answer, c.answer);
    EXPECT_EQ(outcome.endedAt, c.endedAt);
  }
}

}  // namespace
}  // namespace tavilune::platform
