// Order of posted and delayed work, timers, and which thread counts as main.
#include "platform/executor.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/main_thread.h"
#include "platform/recursive_mutex.h"
#include "platform/semaphore.h"
#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;

// What ran, with the uptime in milliseconds at which it ran.
struct Log {
  sim::Desktop& desktop;
  std::vector<std::string> entries;
  Work note(std::string what) {
    return [this, what] {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(desktop.clock().uptime());
      entries.push_back(what + "@" + std::to_string(ms.count()));
    };
  }
};

TEST(ExecutorTest, PostedWorkNeverRunsInlineAndRunsInPostingOrder) {
  sim::Desktop desktop;
  std::vector<std::string> ran;
  Queue& main = desktop.executor().main();
  main.post([&] {
    ran.push_back("a");
    main.post([&] { ran.push_back("c"); });
    ran.push_back("a-end");
  });
  main.post([&] { ran.push_back("b"); });
  EXPECT_TRUE(ran.empty());
  desktop.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "a-end", "b", "c"}));
}

TEST(ExecutorTest, DelayedWorkRunsByDeadlineThenPostingOrderWithTheClockAtItsDeadline) {
  sim::Desktop desktop;
  Log log{desktop, {}};
  Queue& main = desktop.executor().main();
  Queue& watch = desktop.executor().serialQueue("com.tavilune.clipboard-watch");
  main.postAfter(20ms, log.note("a"));
  watch.postAfter(10ms, log.note("b"));
  main.postAfter(20ms, log.note("c"));
  main.post(log.note("d"));
  main.postAfter(10ms, log.note("e"));
  main.postAfter(30ms, log.note("late"));

  desktop.advance(25ms);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"d@0", "b@10", "e@10", "a@20", "c@20"}));
  EXPECT_EQ(desktop.clock().uptime(), 25ms);
  desktop.advance(5ms);
  EXPECT_EQ(log.entries.back(), "late@30");
}

// A long list, run out while its own work and a timer add to it, keeps the
// order of deadlines and, for one deadline, of posting.
TEST(ExecutorTest, ALongListKeepsItsOrderWhileItRunsOutAndFillsAgain) {
  sim::Desktop desktop;
  Log log{desktop, {}};
  Queue& main = desktop.executor().main();
  Timer beat = main.startRepeatingTimer(3ms, log.note("beat"));
  constexpr int kPieces = 200;
  std::vector<std::vector<std::string>> expectedAt(10);
  std::vector<std::vector<std::string>> thenAt(10);
  for (int i = 0; i < kPieces; ++i) {
    const int ms = (i * 7) % 10;
    const std::string name = std::to_string(i);
    expectedAt[ms].push_back(name + "@" + std::to_string(ms));
    // Every tenth piece posts one more, due at once: it runs after what was
    // posted before it for the same moment.
    if (i % 10 == 0) {
      main.postAfter(std::chrono::milliseconds(ms), [&log, &main, name] {
        log.note(name)();
        main.post(log.note("then " + name));
      });
      thenAt[ms].push_back("then " + name + "@" + std::to_string(ms));
    } else {
      main.postAfter(std::chrono::milliseconds(ms), log.note(name));
    }
  }
  desktop.advance(9ms);
  std::vector<std::string> expected;
  for (int ms = 0; ms < 10; ++ms) {
    // The timer's first firing was posted first; each later one is posted
    // as the one before it ends, after all the pieces.
    const bool beats = ms > 0 && ms % 3 == 0;
    if (beats && ms == 3) expected.push_back("beat@3");
    expected.insert(expected.end(), expectedAt[ms].begin(), expectedAt[ms].end());
    expected.insert(expected.end(), thenAt[ms].begin(), thenAt[ms].end());
    if (beats && ms > 3) expected.push_back("beat@" + std::to_string(ms));
  }
  EXPECT_EQ(log.entries, expected);
  // Emptied, the list takes new work in order again.
  log.entries.clear();
  main.postAfter(2ms, log.note("b"));
  main.post(log.note("a"));
  desktop.advance(3ms);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"a@9", "b@11", "beat@12"}));
}

TEST(ExecutorTest, SerialQueuesAreNamedOnceAndDoNotCountAsMain) {
  sim::Desktop desktop;
  Executor& executor = desktop.executor();
  Queue& watch = executor.serialQueue("com.tavilune.clipboard-watch");
  EXPECT_EQ(&watch, &executor.serialQueue("com.tavilune.clipboard-watch"));
  EXPECT_NE(&watch, &executor.serialQueue("com.tavilune.flow-session-store"));
  EXPECT_EQ(watch.name(), "com.tavilune.clipboard-watch");

  std::vector<bool> mainSeen;
  executor.main().post([&] { mainSeen.push_back(executor.isMainThread()); });
  watch.post([&] { mainSeen.push_back(executor.isMainThread()); });
  desktop.runUntilIdle();
  EXPECT_EQ(mainSeen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(executor.isMainThread());

  bool helperSeen = true;
  std::thread helper([&] { helperSeen = executor.isMainThread(); });
  helper.join();
  EXPECT_FALSE(helperSeen);
}

TEST(ExecutorTest, InvalidatedTimerNeverFires) {
  // When the timer is invalidated, relative to its deadline at 10 ms.
  enum class When { Before, DueButNotRun, FromItsOwnWork, AfterFiring, ByDroppingHandle };
  struct Case {
    const char* name;
    When when;
    int expectedFirings;
  } cases[] = {
      {"before its deadline", When::Before, 0},
      {"due while the queue was held up", When::DueButNotRun, 0},
      {"from its own work", When::FromItsOwnWork, 1},
      {"after firing, twice", When::AfterFiring, 1},
      {"by dropping the handle", When::ByDroppingHandle, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    int firings = 0;
    Timer timer;
    timer = desktop.executor().main().startTimer(10ms, [&] {
      ++firings;
      if (c.when == When::FromItsOwnWork) timer.invalidate();
    });
    EXPECT_TRUE(timer.isValid());
    switch (c.when) {
      case When::Before:
        desktop.advance(9ms);
        timer.invalidate();
        break;
      case When::DueButNotRun:
        desktop.virtualClock().advance(15ms);
        timer.invalidate();
        break;
      case When::ByDroppingHandle:
        timer = Timer();
        break;
      default:
        break;
    }
    desktop.advance(20ms);
    if (c.when == When::AfterFiring) {
      timer.invalidate();
      timer.invalidate();
    }
    desktop.advance(20ms);
    EXPECT_EQ(firings, c.expectedFirings);
    EXPECT_FALSE(timer.isValid());
  }
}

TEST(ExecutorTest, RepeatingTimerKeepsItsBeatAndFiresOnceAfterAStall) {
  sim::Desktop desktop;
  Log log{desktop, {}};
  Timer timer = desktop.executor().main().startRepeatingTimer(20ms, log.note("tick"));
  desktop.advance(40ms);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"tick@20", "tick@40"}));

  // The main thread is held up for 55 ms: three periods pass, one firing.
  desktop.virtualClock().advance(55ms);
  desktop.runUntilIdle();
  EXPECT_EQ(log.entries.back(), "tick@95");
  EXPECT_EQ(log.entries.size(), 3u);
  desktop.advance(25ms);
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"tick@20", "tick@40", "tick@95", "tick@100", "tick@120"}));
  EXPECT_TRUE(timer.isValid());
}

// On the main queue, a 500 ms timer from 0 and a 2 s one from 100 ms that may
// come 500 ms late.
struct OftenAndSeldom {
  Timer often, seldom;
};
OftenAndSeldom startOftenAndSeldom(sim::Desktop& desktop, Log& log) {
  Queue& main = desktop.executor().main();
  OftenAndSeldom timers;
  timers.often = main.startRepeatingTimer(500ms, log.note("often"));
  desktop.advance(100ms);
  timers.seldom = main.startRepeatingTimer(2s, log.note("seldom"), 500ms);
  return timers;
}

TEST(ExecutorTest, ATimersLeewayLetsTheMainThreadWakeOnceForWorkDueCloseTogether) {
  sim::Desktop desktop;
  Log log{desktop, {}};
  const OftenAndSeldom timers = startOftenAndSeldom(desktop, log);
  // As the live main thread does: sleep until the next wake-up, run what is due.
  int wakeUps = 0;
  while (desktop.clock().uptime() < 4500ms) {
    desktop.virtualClock().advanceTo(desktop.executor().nextWake().value());
    desktop.runUntilIdle();
    ++wakeUps;
  }
  // Due at 2100 and 4100, the slower timer waits for the next beat of the
  // faster one, and keeps its own beat.
  EXPECT_EQ(wakeUps, 9);
  EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "seldom@2500"), 1);
  EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "seldom@4500"), 1);
  EXPECT_EQ(log.entries.size(), 11u);

  // A stepped run keeps every deadline exact.
  sim::Desktop stepped;
  Log exact{stepped, {}};
  Timer alone = stepped.executor().main().startRepeatingTimer(2s, exact.note("seldom"), 500ms);
  stepped.advance(2100ms);
  EXPECT_EQ(exact.entries, std::vector<std::string>{"seldom@2000"});
}

// The main thread's own wait, as a run drives it: it sleeps to the wake the
// leeway allows, runs there everything due by then in order, and a look with
// nothing due runs nothing.
TEST(ExecutorTest, TheMainThreadsWaitEndsAtItsWakeAndRunsWhatIsDueThereInOrder) {
  sim::Desktop desktop;
  Log log{desktop, {}};
  const OftenAndSeldom timers = startOftenAndSeldom(desktop, log);
  desktop.run([&] { return desktop.clock().uptime() >= 4500ms; });
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"often@500", "often@1000", "often@1500", "often@2000", "seldom@2500",
                                      "often@2500", "often@3000", "often@3500", "often@4000", "seldom@4500",
                                      "often@4500"}));
  EXPECT_EQ(desktop.executor().runUntilIdle(), 0u);
}

TEST(ExecutorTest, PendingTimerWhoseWorkHoldsItsOwnHandleIsFreedWithTheExecutor) {
  // Under the leak checker this fails if the executor leaves the cycle alive.
  struct Owner {
    Timer timer;
  };
  auto released = std::make_shared<bool>(false);
  {
    sim::Desktop desktop;
    auto owner = std::make_shared<Owner>();
    std::shared_ptr<void> flag(nullptr, [released](void*) { *released = true; });
    owner->timer = desktop.executor().main().startRepeatingTimer(1s, [owner, flag] {});
    owner.reset();
    desktop.advance(2s);
    EXPECT_FALSE(*released);
  }
  EXPECT_TRUE(*released);
}

TEST(ExecutorTest, RunSyncRunsAfterWorkPostedBeforeItAndAnswersItsValue) {
  struct Case {
    const char* name;
    bool ownThread;
  } cases[] = {{"serial queue on the main thread", false},
               {"serial queue with its own thread", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Queue& writer = desktop.executor().serialQueue("com.tavilune.session-writer");
    if (c.ownThread) desktop.executor().giveOwnThread(writer);
    std::vector<std::string> ran;  // touched by one side at a time
    writer.post([&] { ran.push_back("posted earlier"); });
    writer.postAfter(10ms, [&] { ran.push_back("due later"); });
    const std::size_t answer = writer.runSync([&] {
      ran.push_back("sync");
      return ran.size();
    });
    EXPECT_EQ(answer, 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted earlier", "sync"}));
    EXPECT_EQ(desktop.clock().uptime(), 0ms);
    desktop.advance(10ms);
    EXPECT_EQ(ran.back(), "due later");
  }
}

TEST(ExecutorDeathTest, RunSyncFromTheQueuesOwnWorkStopsTheProcess) {
  EXPECT_DEATH(
      {
        sim::Desktop desktop;
        Queue& writer = desktop.executor().serialQueue("com.tavilune.session-writer");
        writer.post([&] { writer.runSync([] {}); });
        desktop.runUntilIdle();
      },
      "invariant broken");
}

TEST(ExecutorTest, SerialQueueWithItsOwnThreadWaitsForALockTheMainThreadHoldsWithoutAHang) {
  // The watch waits without a limit for a lock the main thread takes too.
  sim::Desktop desktop;
  Executor& executor = desktop.executor();
  Queue& watch = executor.serialQueue("com.tavilune.clipboard-watch");
  executor.giveOwnThread(watch);
  RecursiveMutex pasteboardLock(desktop.clock());
  std::vector<std::string> log;  // touched by one side at a time
  bool watchOnMain = true;

  pasteboardLock.lock();
  watch.post([&] {
    watchOnMain = executor.isMainThread();
    log.push_back("watch waits");
    pasteboardLock.lock();
    log.push_back("watch reads");
    pasteboardLock.unlock();
  });
  desktop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"watch waits"}));
  desktop.advance(1s);  // however long: it waits
  EXPECT_EQ(log.size(), 1u);
  log.push_back("main writes");
  pasteboardLock.unlock();
  EXPECT_EQ(log.size(), 2u);  // the watch goes on only when the main thread lets it
  desktop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"watch waits", "main writes", "watch reads"}));
  EXPECT_FALSE(watchOnMain);
}

TEST(ExecutorTest, TestDecidesWhatHappensWhileASerialThreadIsInsideItsWork) {
  // A slow provider: the read on the watch's thread waits for the test, which
  // overwrites the copy meanwhile.
  sim::Desktop desktop;
  Queue& watch = desktop.executor().serialQueue("com.tavilune.clipboard-watch");
  desktop.executor().giveOwnThread(watch);
  Semaphore provide(desktop.clock());
  std::string copy = "first";
  std::vector<std::string> read;
  Timer poll = watch.startRepeatingTimer(100ms, [&] {
    std::string seen = copy;
    if (!provide.waitFor(250ms)) seen += " (provider timed out)";
    read.push_back(seen + " then " + copy);
  });
  desktop.advance(100ms);
  EXPECT_TRUE(read.empty());  // the read waits for its provider
  copy = "second";
  provide.signal();
  desktop.runUntilIdle();
  EXPECT_EQ(read, (std::vector<std::string>{"first then second"}));
  desktop.advance(100ms + 250ms);
  EXPECT_EQ(read.back(), "second (provider timed out) then second");
  EXPECT_EQ(desktop.clock().uptime(), 450ms);
  poll.invalidate();
}

TEST(ExecutorTest, MainThreadWaitLetsASerialThreadRunUpToItsDeadline) {
  struct Case {
    const char* name;
    Nanoseconds signalAfter;
    bool answer;
    Nanoseconds endedAt;
  } cases[] = {
      {"the serial thread signals within the limit", 30ms, true, 30ms},
      {"the signal would come too late", 90ms, false, 60ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Queue& watch = desktop.executor().serialQueue("com.tavilune.clipboard-watch");
    desktop.executor().giveOwnThread(watch);
    Semaphore semaphore(desktop.clock());
    watch.postAfter(c.signalAfter, [&] { semaphore.signal(); });
    EXPECT_EQ(semaphore.waitFor(60ms), c.answer);
    EXPECT_EQ(desktop.clock().uptime(), c.endedAt);
    desktop.advance(100ms);
  }
}

TEST(ExecutorTest, MainWorkWaitsForASerialQueuesWorkWaitingOnTheClockToFinish) {
  // A slow read on a serial queue run on the main thread: main work that falls
  // due meanwhile runs after it, as main work, never nested inside it.
  sim::Desktop desktop;
  Log log{desktop, {}};
  Queue& watch = desktop.executor().serialQueue("com.tavilune.clipboard-watch");
  Queue& other = desktop.executor().serialQueue("com.tavilune.clipboard-existing");
  std::vector<bool> mainSeen;
  watch.post([&] {
    desktop.executor().main().postAfter(10ms, [&] {
      mainSeen.push_back(base::isMainThread());
      log.note("main")();
    });
    other.postAfter(20ms, log.note("other"));
    Semaphore never(desktop.clock());
    EXPECT_FALSE(never.waitFor(50ms));
    log.note("read")();
  });
  desktop.runUntilIdle();
  EXPECT_EQ(log.entries, (std::vector<std::string>{"other@20", "read@50", "main@50"}));
  EXPECT_EQ(mainSeen, std::vector<bool>{true});
}

TEST(ExecutorTest, LiveSerialQueuesRunOnThreadsOfTheirOwn) {
  sim::Desktop desktop(sim::Desktop::Mode::Live);
  Executor& executor = desktop.executor();
  Queue& writer = executor.serialQueue("com.tavilune.session-writer");
  EXPECT_TRUE(writer.hasOwnThread());
  const std::thread::id ranOn = writer.runSync([] { return std::this_thread::get_id(); });
  EXPECT_NE(ranOn, std::this_thread::get_id());

  std::vector<int> delivered;
  writer.post([&] { executor.main().post([&] { delivered.push_back(1); }); });
  desktop.run([&] { return !delivered.empty(); });
  EXPECT_EQ(delivered, (std::vector<int>{1}));
}

// A queue's thread woken by a post must not take the CPU from the main thread
// mid-turn: it runs as batch work, while the main thread keeps its policy.
TEST(ExecutorTest, LiveSerialQueueThreadsNeverPreemptTheMainThreadOnWaking) {
  sim::Desktop desktop(sim::Desktop::Mode::Live);
  Queue& decoding = desktop.executor().serialQueue("com.tavilune.thumbnails");
  EXPECT_EQ(decoding.runSync([] { return sched_getscheduler(0); }), SCHED_BATCH);
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}


TEST(ExecutorTest, WorkForOneQueueWakesThatQueuesThreadAlone) {
  sim::Desktop desktop(sim::Desktop::Mode::Live);
  Executor& executor = desktop.executor();
  Queue& watch = executor.serialQueue("com.tavilune.clipboard-watch");
  Queue& writer = executor.serialQueue("com.tavilune.session-writer");
  writer.runSync([] {});
  watch.runSync([] {});
  const std::uint64_t writerBefore = writer.wakeUps();
  constexpr int kPieces = 20;
  int ran = 0;
  for (int i = 0; i < kPieces; ++i) {
    watch.runSync([&] { ++ran; });
    executor.main().post([] {});
    desktop.run([] { return true; });
  }
  EXPECT_EQ(ran, kPieces);
  EXPECT_EQ(writer.wakeUps(), writerBefore);
}

// A queue's thread woken for a piece of work counts that wake-up once, not
// once for each look at its work after it.
TEST(ExecutorTest, AQueuesThreadCountsEachWakeUpOnce) {
  sim::Desktop desktop(sim::Desktop::Mode::Live);
  Queue& watch = desktop.executor().serialQueue("com.tavilune.clipboard-watch");
  watch.runSync([] {});
  const std::uint64_t before = watch.wakeUps();
  constexpr std::uint64_t kPieces = 20;
  for (std::uint64_t i = 0; i < kPieces; ++i) watch.runSync([] {});
  // A piece posted before the thread was back asleep wakes nothing.
  EXPECT_GT(watch.wakeUps() - before, 0u);
  EXPECT_LE(watch.wakeUps() - before, kPieces);
}

}  // namespace
}  // namespace tavilune::platform
