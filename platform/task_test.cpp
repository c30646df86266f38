// Tasks: sleeping on timers, answering values, awaiting each other, hopping
// between queues, cancellation, and ending with their owner.
#include "platform/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/main_thread.h"
#include "platform/semaphore.h"
#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;

// Sets a flag when destroyed, to see a task's frame go away.
struct Witness {
  // Shared, so that a test can read the flag after the frame holding the witness is destroyed.
  std::shared_ptr<bool> gone;
  ~Witness() { *gone = true; }
};

// Joins a step's name to the uptime in whole milliseconds: "slept" at 100ms gives "slept@100".
std::string stamp(sim::Desktop& desktop, const char* what) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(desktop.clock().uptime());
  return std::string(what) + "@" + std::to_string(ms.count());
}

// The frame keeps references to the desktop and the log, so both must outlive the task. Each sleep
// is awaited while the arguments of stamp are evaluated, so the time is read after the sleep has
// ended.
Task<> sleepTwice(sim::Desktop& desktop, std::vector<std::string>& log) {
  log.push_back(stamp(desktop, desktop.executor().isMainThread() ? "start on main" : "start"));
  log.push_back(stamp(desktop, co_await sleep(100ms) ? "slept" : "cancelled"));
  log.push_back(stamp(desktop, co_await sleep(50ms) ? "slept" : "cancelled"));
}

TEST(TaskTest, SleepsOnTheMainQueueWithoutHoldingItUp) {
  sim::Desktop desktop;
  std::vector<std::string> log;
  Task<> task = spawn(desktop.executor(), sleepTwice(desktop, log));
  EXPECT_TRUE(log.empty());  // the first step is posted
  // Falls due inside the second sleep, which lasts from 100ms to 150ms, so its entry between the
  // two wakings shows that a sleeping task leaves the queue free.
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
    // When to cancel, in simulated time. At 120ms the first sleep has already answered true, so
    // just the second reads as cancelled, at 120 and not at 150.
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
    Task<> task = spawn(desktop.executor(), sleepTwice(desktop, log));
    // Zero skips the advance, so the posted first step has not run when the cancel comes. That
    // step still runs, and its sleeps answer false without suspending.
    if (c.cancelAt > 0ms) desktop.advance(c.cancelAt);
    task.cancel();
    // Cancelling twice must do no harm: the second posted wake finds no sleep in progress and
    // returns.
    task.cancel();
    desktop.runUntilIdle();
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(task.isRunning());
    // Goes past the time of any timer left from a cancelled sleep, to show that none resumes the
    // task.
    desktop.advance(1s);
    EXPECT_EQ(log, c.log);
  }
}

struct Model {
  int looks = 0;
};

// The strong reference lives for one pass of the loop and is dropped before the next sleep, so the
// task never keeps the model alive while it waits.
Task<> lookEvery300ms(std::weak_ptr<Model> weak, std::shared_ptr<bool> gone) {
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
  Task<> task = spawn(desktop.executor(), lookEvery300ms(model, gone));
  desktop.advance(600ms);
  EXPECT_EQ(model->looks, 2);
  model.reset();
  // The task learns that the model is gone only at its next waking, at 900ms; until then it counts
  // as running.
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
    // The returned handle is dropped at once. From here the posted step, and later the timer of
    // the current sleep, hold the task.
    spawn(desktop.executor(), lookEvery300ms(model, gone));
    desktop.advance(900ms);
    EXPECT_EQ(model->looks, 3);
    EXPECT_FALSE(*gone);
  }
  // The model is still alive here, so the task did not end by itself: its frame went with the
  // desktop that held its timer.
  EXPECT_TRUE(*gone);
}

// The delay counts from when the task is awaited, not from when it is created, because a task
// starts suspended.
Task<int> answerAfter(Nanoseconds delay, int answer) {
  co_await sleep(delay);
  co_return answer;
}

// The two tasks run one after the other, so the delays add up: 10ms and 20ms end at 30, and 2 + 40
// gives "42 at@30".
Task<std::string> sumOfTwoAnswers(sim::Desktop& desktop) {
  Task<int> answeringFirst = answerAfter(10ms, 2);
  const int first = co_await std::move(answeringFirst);
  Task<int> answeringSecond = answerAfter(20ms, 40);
  const int second = co_await std::move(answeringSecond);
  co_return std::to_string(first + second) + stamp(desktop, " at");
}

Task<> record(std::vector<std::string>& log, Task<std::string> task) {
  log.push_back(co_await std::move(task));
}

TEST(TaskTest, AwaitingTasksGetTheirAnswersAfterTheirSleeps) {
  sim::Desktop desktop;
  std::vector<std::string> log;
  Task<> task = spawn(desktop.executor(), record(log, sumOfTwoAnswers(desktop)));
  desktop.advance(29ms);
  EXPECT_TRUE(log.empty());
  desktop.advance(1ms);
  EXPECT_EQ(log, (std::vector<std::string>{"42 at@30"}));
  EXPECT_FALSE(task.isRunning());
}

Task<int> answerAtOnce(int answer) {
  co_return answer;
}

Task<> awaitAnswersWithoutSleeping(std::vector<int>& answers) {
  for (int i = 0; i < 3; ++i) {
    Task<int> answering = answerAtOnce(i);
    answers.push_back(co_await std::move(answering));
  }
}

TEST(TaskTest, TaskThatEndsWithoutSuspendingAnswersWithinTheSameStep) {
  sim::Desktop desktop;
  std::vector<int> answers;
  spawn(desktop.executor(), awaitAnswersWithoutSleeping(answers));
  // One piece of work covers all three awaits: a child that ends while being started lets the
  // awaiting task go on in the same call, with nothing posted.
  EXPECT_EQ(desktop.runUntilIdle(), 1u);
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 2}));
}

TEST(TaskTest, CancellingATaskEndsTheSleepOfTheTaskItAwaits) {
  sim::Desktop desktop;
  std::vector<std::string> log;
  // Both closures must outlive the task: a coroutine made from a lambda reaches its captures
  // through the closure object, which its frame does not copy.
  auto inner = [&]() -> Task<bool> { co_return co_await sleep(100ms); };
  auto outer = [&]() -> Task<> {
    Task<bool> sleeping = inner();
    log.push_back(stamp(desktop, co_await std::move(sleeping) ? "slept" : "cancelled"));
  };
  Task<> task = spawn(desktop.executor(), outer());
  desktop.advance(30ms);
  // Cancelling the outer task passes to the one it awaits. The inner sleep answers false at 30ms,
  // and that answer reaches the outer task as an ordinary value.
  task.cancel();
  desktop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"cancelled@30"}));
}

// Where each step of a task ran: on the main thread, or on which thread.
struct Whereabouts {
  std::vector<std::string> steps;
  std::thread::id serialThread;
};

// Records where each step ran. The executor's answer is false for serial queue work even when that
// queue shares the test's thread, so the thread's id is kept separately.
Task<int> readOnSerialQueue(sim::Desktop& desktop, Queue& serial, Whereabouts& where) {
  Executor& executor = desktop.executor();
  where.steps.push_back(executor.isMainThread() ? "start on main" : "start elsewhere");
  co_await hopTo(serial);
  where.steps.push_back(executor.isMainThread() ? "read on main" : "read off main");
  where.serialThread = std::this_thread::get_id();
  const bool slept = co_await sleep(5ms);  // on the serial queue's clock
  where.steps.push_back(stamp(desktop, slept ? "slept" : "cancelled"));
  co_await hopTo(executor.main());
  where.steps.push_back(executor.isMainThread() ? "back on main" : "still off main");
  co_return 7;
}

TEST(TaskTest, TaskHopsToASerialQueueAndBackToMain) {
  struct Case {
    const char* name;
    bool ownThread;
  } cases[] = {{"serial queue on the main thread", false},
               {"serial queue with its own thread", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Queue& serial = desktop.executor().serialQueue("com.tavilune.screen-still");
    if (c.ownThread) desktop.executor().giveOwnThread(serial);
    Whereabouts where;
    std::vector<int> answers;
    auto run = [&]() -> Task<> {
      Task<int> reading = readOnSerialQueue(desktop, serial, where);
      answers.push_back(co_await std::move(reading));
    };
    spawn(desktop.executor(), run());
    desktop.advance(5ms);
    EXPECT_EQ(where.steps, (std::vector<std::string>{"start on main", "read off main", "slept@5",
                                                     "back on main"}));
    EXPECT_EQ(answers, (std::vector<int>{7}));
    // The ids differ exactly when the queue was given its own thread.
    EXPECT_EQ(where.serialThread != std::this_thread::get_id(), c.ownThread);
  }
}

// Something a task owns whose destruction the test can see, and where.
struct Owned {
  std::shared_ptr<std::vector<std::string>> ends;
  // Adds one entry for each object destroyed. The tasks build theirs in place, since a copy would
  // add an entry of its own.
  ~Owned() {
    ends->push_back(tavilune::base::isMainThread() ? "freed on main" : "freed elsewhere");
  }
};

// A model whose tasks use it freely between suspensions.
struct Watcher {
  explicit Watcher(Executor& executor) : executor(executor), tasks(executor) {}
  Executor& executor;
  std::vector<std::string>* log = nullptr;
  // Members are destroyed in reverse order, so the tasks are abandoned while the executor and the
  // log pointer are still there.
  TaskScope tasks;  // last: it goes first

  Task<int> slowPart(std::shared_ptr<std::vector<std::string>> ends) {
    Owned owned{ends};
    co_await sleep(50ms);
    co_return 1;
  }
  // Cancelling alone would end the loop and run on to the last line. Only a task that is abandoned
  // as well stops before it.
  Task<> watch(std::shared_ptr<std::vector<std::string>> ends, Queue& serial) {
    Owned owned{ends};
    log->push_back("started");
    while (co_await sleep(10ms)) log->push_back("looked");
    co_await hopTo(serial);
    co_await hopTo(executor.main());
    log->push_back("after the loop");  // must never run once the watcher is gone
  }
  Task<> awaitSlowPart(std::shared_ptr<std::vector<std::string>> ends) {
    Owned owned{ends};
    Task<int> waitingForPart = slowPart(ends);
    const int part = co_await std::move(waitingForPart);
    log->push_back("got " + std::to_string(part));
  }
};

TEST(TaskScopeTest, TasksOfAGoneOwnerNeverResumeAndAreFreedOnTheMainThread) {
  enum class Where { Sleeping, AwaitingAnotherTask, BeforeItsFirstStep };
  struct Case {
    const char* name;
    Where where;
    // Awaiting gives 2, one in the outer frame and one in slowPart's. Before the first step it is
    // 0, because the body has not begun and its local was never built.
    int owned;  // frames holding an Owned
  } cases[] = {
      {"sleeping", Where::Sleeping, 1},
      {"awaiting another task", Where::AwaitingAnotherTask, 2},
      {"before its first step", Where::BeforeItsFirstStep, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Queue& serial = desktop.executor().serialQueue("com.tavilune.screen-still");
    std::vector<std::string> log;
    auto ends = std::make_shared<std::vector<std::string>>();
    auto watcher = std::make_unique<Watcher>(desktop.executor());
    watcher->log = &log;
    if (c.where == Where::AwaitingAnotherTask) {
      watcher->tasks.spawn(watcher->awaitSlowPart(ends));
    } else {
      watcher->tasks.spawn(watcher->watch(ends, serial));
    }
    // The watching task has looked at 10ms and 20ms and sleeps until 30; the other case is halfway
    // through its 50ms sleep.
    if (c.where != Where::BeforeItsFirstStep) desktop.advance(25ms);
    const std::vector<std::string> before = log;
    // Destroying the scope only marks the tasks and posts their wakes. The frames are freed when
    // that work runs, so the desktop must advance before the entries are checked.
    watcher.reset();
    desktop.advance(1s);
    EXPECT_EQ(log, before);
    EXPECT_EQ(*ends, std::vector<std::string>(c.owned, "freed on main"));
  }
}

TEST(TaskScopeTest, TaskOnASerialThreadWhenItsOwnerGoesStopsAtItsNextSuspension) {
  sim::Desktop desktop;
  Queue& serial = desktop.executor().serialQueue("com.tavilune.screen-still");
  desktop.executor().giveOwnThread(serial);
  // The first semaphore tells the test that the read has begun on the serial thread; the second
  // holds it there until the owner is gone.
  Semaphore reading(desktop.clock());
  Semaphore release(desktop.clock());
  std::vector<std::string> log;
  auto ends = std::make_shared<std::vector<std::string>>();
  struct Reader {
    explicit Reader(Executor& executor) : tasks(executor) {}
    TaskScope tasks;
  };
  auto reader = std::make_unique<Reader>(desktop.executor());
  // Uses the test's locals and nothing of the reader, because the step on the serial thread goes
  // on after the reader is destroyed.
  auto read = [&]() -> Task<> {
    Owned owned{ends};
    co_await hopTo(serial);
    reading.signal();
    release.wait();  // a slow read, on the serial queue's thread
    log.push_back("read");
    co_await hopTo(desktop.executor().main());
    log.push_back("delivered");  // its owner is gone by now
  };
  reader->tasks.spawn(read());
  desktop.runUntilIdle();  // the serial thread runs until its read waits
  EXPECT_TRUE(reading.waitFor(0ms));
  // The task is in the middle of a step, neither sleeping nor awaiting another, so this only marks
  // it: "read" is still logged once the wait ends.
  reader.reset();
  release.signal();
  // The hop back posts the resumption to main, which finds the task abandoned and destroys its
  // frame there instead of going on to "delivered".
  desktop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"read"}));
  EXPECT_EQ(*ends, (std::vector<std::string>{"freed on main"}));
}

}  // namespace
}  // namespace tavilune::platform
