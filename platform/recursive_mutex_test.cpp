// The recursive lock taken with deadlines from two threads.
#include "platform/recursive_mutex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/semaphore.h"
#include "platform/sim/desktop.h"
#include "platform/testing/waiting_helper.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;
using testing::WaitingHelper;

// The helper asks for the lock with a limit of 100 ms while the main thread holds it one or two
// levels deep. All times are virtual, so they can be compared exactly.
TEST(RecursiveMutexTest, HelperWaitingForTheLockGivesUpAtItsDeadlineUnlessReleasedFirst) {
  struct Case {
    const char* name;
    int depth;  // how often the main thread holds the lock
    std::optional<Nanoseconds> releaseAt;
    bool answer;
    Nanoseconds endedAt;
  } cases[] = {
      {"released well before the deadline", 1, 50ms, true, 50ms},
      {"held twice, released twice", 2, 50ms, true, 50ms},
      {"never released", 1, std::nullopt, false, 100ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    RecursiveMutex mutex(desktop.clock());
    for (int i = 0; i < c.depth; ++i) ASSERT_TRUE(mutex.tryLockFor(0ms));
    WaitingHelper helper(desktop, [&] {
      bool taken = mutex.tryLockFor(100ms);
      if (taken) mutex.unlock();
      return taken;
    });
    // The helper works out its deadline from the uptime when it asks. Advancing the clock by 50 ms
    // before it sleeps would move that deadline from 100 ms to 150 ms.
    helper.awaitSleeping();
    if (c.releaseAt) {
      desktop.advance(*c.releaseAt);
      for (int i = 0; i < c.depth; ++i) mutex.unlock();
    } else {
      // Still asleep at 99 ms and done at 100 ms: the two steps pin the deadline to the
      // millisecond.
      desktop.advance(99ms);
      EXPECT_TRUE(helper.isSleeping());
      desktop.advance(1ms);
    }
    WaitingHelper::Outcome outcome = helper.finish();
    EXPECT_EQ(outcome.answer, c.answer);
    EXPECT_EQ(outcome.endedAt, c.endedAt);
    // In this case the main thread still holds every level, and only the holder may give them
    // back.
    if (!c.releaseAt) {
      for (int i = 0; i < c.depth; ++i) mutex.unlock();
    }
  }
}

TEST(RecursiveMutexTest, MainThreadTakesTheLockOnlyOnceTheHelperHasLetGoOfEveryLevel) {
  sim::Desktop desktop;
  RecursiveMutex mutex(desktop.clock());
  Semaphore held(desktop.clock());
  Semaphore go(desktop.clock());
  // The two semaphores make the threads take turns: `held` reports that the helper has finished a
  // step, `go` lets it start the next.
  std::thread helper([&] {
    mutex.lock();
    mutex.lock();
    held.signal();
    go.wait();
    mutex.unlock();
    held.signal();
    go.wait();
    mutex.unlock();
    held.signal();
  });

  held.wait();
  EXPECT_FALSE(mutex.tryLockFor(60ms));  // time passes while the main thread waits
  EXPECT_EQ(desktop.clock().uptime(), 60ms);
  go.signal();
  held.wait();
  // One of two levels is back, so the depth is 1 and the helper still owns the lock.
  EXPECT_FALSE(mutex.tryLockFor(0ms));
  go.signal();
  held.wait();
  helper.join();
  EXPECT_TRUE(mutex.tryLockFor(0ms));  // a zero limit still takes a free lock
  EXPECT_TRUE(mutex.tryLockFor(0ms));  // and one it already holds
  mutex.unlock();
  mutex.unlock();
  EXPECT_EQ(desktop.clock().uptime(), 60ms);
}

// The tick runs on the main thread, inside the main thread's own wait, so only the queue tells the
// two holders apart. Main locks at 0 ms, the tick starts at 50 ms and gives up at 60 ms, and its
// signal ends main's wait there. The second tick finds the lock free and adds no time.
TEST(RecursiveMutexTest, SerialQueueWorkRunDuringAMainThreadWaitDoesNotShareItsHold) {
  sim::Desktop desktop;
  RecursiveMutex mutex(desktop.clock());
  Semaphore read(desktop.clock());
  std::vector<std::string> log;
  Queue& watch = desktop.executor().serialQueue("com.tavilune.clipboard-watch");
  auto tick = [&] {
    bool taken = mutex.tryLockFor(10ms);
    log.push_back(taken ? "watch took the lock" : "watch found it busy");
    if (taken) mutex.unlock();
    read.signal();
  };
  desktop.executor().main().post([&] {
    mutex.lock();
    watch.postAfter(50ms, tick);
    log.push_back(read.waitFor(100ms) ? "main saw the tick" : "main gave up");
    mutex.unlock();
    watch.post(tick);
  });
  desktop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"watch found it busy", "main saw the tick",
                                           "watch took the lock"}));
  EXPECT_EQ(desktop.clock().uptime(), 60ms);
}

}  // namespace
}  // namespace tavilune::platform
