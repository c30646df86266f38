// Work written as a coroutine: it sleeps on a timer (never blocking a thread),
// answers a value, awaits other tasks, hops to a serial queue and back, and
// can be cancelled. A TaskScope ends its tasks with their owner.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/check.h"
#include "platform/executor.h"

namespace tavilune::platform {

struct Sleep;
class TaskScope;
template <class T = void>
class Task;
template <class T>
Task<T> spawn(Executor& executor, Task<T> task);

namespace detail {

// What every task's coroutine shares, whatever it answers. It owns the
// coroutine's frame; whoever will resume the frame holds it, so a finished
// or abandoned task is freed with its last holder.
struct TaskCore : std::enable_shared_from_this<TaskCore> {
  ~TaskCore();

  // Resumes the frame on the calling thread, or discards it when abandoned.
  void resume();
  // Posts the resumption to the queue the task is on.
  void resumeLater();
  void cancel();
  // Cancels and never resumes the frame again: it is destroyed, on the main
  // thread, where it would have resumed. The tasks it awaits go with it.
  void abandon();
  bool isRunning() const;
  // Sleep's resumption: `slept` is what the sleep answers.
  void wake(bool slept);
  bool startSleep(Sleep& sleep);
  // Starts `child` awaited by this task, on this task's thread and queue;
  // answers whether this task stays suspended (false: the child already ended).
  bool startAwaited(const std::shared_ptr<TaskCore>& child);
  // The coroutine reached its end: answers the frame to run next.
  std::coroutine_handle<> finish(bool keepFrame);
  void discard();

  Executor* executor = nullptr;
  Queue* queue = nullptr;         // where the task runs and resumes
  std::coroutine_handle<> frame;  // empty once destroyed
  std::atomic<bool> done{false};  // reached its end (its frame may still hold the answer)
  // The task awaiting this one, kept alive by it; and who goes on first when
  // this one ends while the awaiting one is still starting it.
  std::shared_ptr<TaskCore> awaiting;
  enum Handoff { starting, suspended, endedWhileStarting };
  std::atomic<int> handoff{starting};

  mutable std::mutex lock;  // cancellation may come from main while a serial thread runs it
  bool cancelled = false;
  bool abandoned = false;
  Sleep* sleeping = nullptr;  // the sleep the task is suspended in
  Timer wakeUp;
  std::weak_ptr<TaskCore> child;  // the task this one awaits
};

struct PromiseBase {
  TaskCore* core = nullptr;  // owns this coroutine's frame
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct Finish {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
      return frame.promise().core->finish(Promise::keepsFrame);
    }
    void await_resume() noexcept {}
  };
  Finish final_suspend() noexcept { return {}; }
  void unhandled_exception() { std::terminate(); }
};

template <class T>
struct Promise : PromiseBase {
  static constexpr bool keepsFrame = true;  // the awaiting task takes the answer from it
  std::optional<T> result;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& value) {
    result.emplace(std::forward<U>(value));
  }
};

template <>
struct Promise<void> : PromiseBase {
  static constexpr bool keepsFrame = false;
  Task<void> get_return_object();
  void return_void() {}
};

std::shared_ptr<TaskCore> makeCore(std::coroutine_handle<> frame, PromiseBase& promise);
void spawnCore(Executor& executor, const std::shared_ptr<TaskCore>& core);

}  // namespace detail

// A coroutine returning Task starts suspended. spawn() runs it on the main
// queue; `co_await` runs it inside another task, which resumes with its
// answer. Dropping a spawned task's handle leaves it running: a task that
// must stop with its model is spawned by the model's TaskScope.
template <class T>
class Task {
 public:
  using promise_type = detail::Promise<T>;

  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // Spawned and not yet finished.
  bool isRunning() const { return core_ && core_->isRunning(); }
  // The task's current sleep ends at once and every later one answers false
  // without waiting; so do those of the task it awaits. Main thread only.
  void cancel() {
    if (core_) core_->cancel();
  }

  // Holds the awaited task only until the awaiting one suspends: from
  // then on whoever resumes the awaited task holds it, and it holds the
  // awaiting one, so no cycle outlives a dropped executor.
  struct Awaiter {
    std::shared_ptr<detail::TaskCore> core;
    std::weak_ptr<detail::TaskCore> started;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> awaiting) {
      started = core;
      const bool suspended = awaiting.promise().core->startAwaited(core);
      if (suspended) core.reset();
      return suspended;
    }
    T await_resume() {
      if constexpr (!std::is_void_v<T>) {
        std::shared_ptr<detail::TaskCore> awaited = core ? core : started.lock();
        auto frame = std::coroutine_handle<promise_type>::from_address(awaited->frame.address());
        return std::move(*frame.promise().result);
      }
    }
  };

  // Runs the task inside the awaiting one, on the awaiting one's queue; the
  // awaiting task resumes on its own queue with the answer.
  auto operator co_await() && {
    TAVILUNE_CHECK(core_ && !core_->executor);  // a task runs once, spawned or awaited
    return Awaiter{.core = std::move(core_), .started = {}};
  }

 private:
  friend promise_type;
  friend class TaskScope;
  template <class U>
  friend Task<U> spawn(Executor& executor, Task<U> task);
  explicit Task(std::shared_ptr<detail::TaskCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TaskCore> core_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
  return Task<T>(makeCore(std::coroutine_handle<Promise>::from_promise(*this), *this));
}
inline Task<void> detail::Promise<void>::get_return_object() {
  return Task<void>(makeCore(std::coroutine_handle<Promise>::from_promise(*this), *this));
}

// Starts `task` on the executor's main queue (its first step is posted).
template <class T>
Task<T> spawn(Executor& executor, Task<T> task) {
  if (task.core_ && !task.core_->executor) detail::spawnCore(executor, task.core_);
  return task;
}

// Owns the tasks a model starts: when the scope goes (with its owner), each of
// them is cancelled and never resumed again, so a task may use its owner
// freely between two suspensions. Main thread only.
class TaskScope {
 public:
  explicit TaskScope(Executor& executor) : executor_(executor) {}
  ~TaskScope();
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  // Starts `task` on the main queue, owned by this scope.
  template <class T>
  void spawn(Task<T> task) {
    adopt(platform::spawn(executor_, std::move(task)).core_);
  }
  // As spawn, answering the handle, for a task its owner cancels or watches.
  template <class T>
  [[nodiscard]] Task<T> start(Task<T> task) {
    Task<T> running = platform::spawn(executor_, std::move(task));
    adopt(running.core_);
    return running;
  }

 private:
  void adopt(std::shared_ptr<detail::TaskCore> core);
  Executor& executor_;
  std::vector<std::weak_ptr<detail::TaskCore>> tasks_;
};

// `co_await sleep(d)` inside a task: answers true after `d`, false when the
// task is cancelled. The timer runs on the queue the task is on.
struct Sleep {
  Nanoseconds duration;
  bool slept = false;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    return frame.promise().core->startSleep(*this);
  }
  bool await_resume() const noexcept { return slept; }
};
inline Sleep sleep(Nanoseconds duration) {
  return Sleep{.duration = duration};
}

// `co_await hopTo(queue)` inside a task: the task goes on as that queue's
// work (a serial queue's thread when it has one); `hopTo(executor.main())`
// comes back. Past a hop to a serial queue, touch only what the task owns.
struct Hop {
  Queue& queue;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    detail::TaskCore& core = *frame.promise().core;
    core.queue = &queue;
    core.resumeLater();
  }
  void await_resume() const noexcept {}
};
inline Hop hopTo(Queue& queue) {
  return Hop{queue};
}

}  // namespace tavilune::platform
