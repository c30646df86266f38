// Main-queue tasks: sleeping on timers, cancellation, outliving their model.
#include "platform/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;

// Sets a flag when destroyed, to see a task's frame go away.
struct Witness {
  std::shared_ptr<bool> gone;
  ~Witness() { *gone = true; }
};

std::string stamp(sim::Desktop& desktop, const char* what) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(desktop.clock().uptime());
  return std::string(what) + "@" + std::to_string(ms.count());
}

Task sleepTwice(sim::Desktop& desktop, std::vector<std::string>& log) {
  log.push_back(stamp(desktop, desktop.executor().isMainThread() ? "start on main" : "start"));
  log.push_back(stamp(desktop, co_await sleep(100ms) ? "slept" : "cancelled"));
  log.push_back(stamp(desktop, co_await sleep(50ms) ? "slept" : "cancelled"));
}

TEST(TaskTest, SleepsOnTheMainQueueWithoutHoldingItUp) {
  sim::Desktop desktop;
  std::vector<std::string> log;
  Task task = spawn(desktop.executor(), sleepTwice(desktop, log));
  EXPECT_TRUE(log.empty());  // the first step is posted
  desktop.executor().main().postAfter(120ms, [&] { log.push_back(stamp(desktop, "other work")); });
  desktop.advance(149ms);
  EXPECT_TRUE(task.isRunning());
  desktop.advance(1ms);
  EXPECT_EQ(log, (std::vector<std::string>{"start on main@0", "slept@100", "other work@120",
                                           "slept@150"}));
  EXPECT_FALSE(task.isRunning());
}

TEST(TaskTest, CancelledTaskWakesAtOnceAndEverySleepAfterAnswersFalse) {
  struct Case {
    const char* name;
    Nanoseconds cancelAt;
    std::vector<std::string> log;
  } cases[] = {
      {"before its first step", 0ms, {"start on main@0", "cancelled@0", "cancelled@0"}},
      {"during its first sleep", 40ms, {"start on main@0", "cancelled@40", "cancelled@40"}},
      {"during its second sleep", 120ms, {"start on main@0", "slept@100", "cancelled@120"}},
      {"after it finished", 200ms, {"start on main@0", "slept@100", "slept@150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    std::vector<std::string> log;
    Task task = spawn(desktop.executor(), sleepTwice(desktop, log));
    if (c.cancelAt > 0ms) desktop.advance(c.cancelAt);
    task.cancel();
    task.cancel();
    desktop.runUntilIdle();
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(task.isRunning());
    desktop.advance(1s);
    EXPECT_EQ(log, c.log);
  }
}

struct Model {
  int looks = 0;
};

Task lookEvery300ms(std::weak_ptr<Model> weak, std::shared_ptr<bool> gone) {
  Witness witness{std::move(gone)};
  while (co_await sleep(300ms)) {
    auto model = weak.lock();
    if (!model) co_return;
    ++model->looks;
  }
}

TEST(TaskTest, TaskHoldingItsModelWeaklyEndsQuietlyOnceTheModelIsGone) {
  sim::Desktop desktop;
  auto model = std::make_shared<Model>();
  auto gone = std::make_shared<bool>(false);
  Task task = spawn(desktop.executor(), lookEvery300ms(model, gone));
  desktop.advance(600ms);
  EXPECT_EQ(model->looks, 2);
  model.reset();
  EXPECT_TRUE(task.isRunning());
  desktop.advance(300ms);
  EXPECT_FALSE(task.isRunning());
  EXPECT_TRUE(*gone);
}

TEST(TaskTest, TaskWhoseHandleWasDroppedKeepsRunningAndIsFreedWithTheDesktop) {
  auto model = std::make_shared<Model>();
  auto gone = std::make_shared<bool>(false);
  {
    sim::Desktop desktop;
    spawn(desktop.executor(), lookEvery300ms(model, gone));
    desktop.advance(900ms);
    EXPECT_EQ(model->looks, 3);
    EXPECT_FALSE(*gone);
  }
  EXPECT_TRUE(*gone);
}

}  // namespace
}  // namespace tavilune::platform
