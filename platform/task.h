// Work on the main queue written as a coroutine: it sleeps on a timer (never
// blocking the thread), can be cancelled, and its handle says whether it runs.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "platform/executor.h"

namespace tavilune::platform {

namespace detail {
struct TaskState;
}

// A coroutine returning Task starts suspended; spawn() runs it on the main
// queue. Dropping the handle leaves the task running: a task that must stop
// with its model holds the model weakly and returns when it is gone.
class Task {
 public:
  struct promise_type {
    detail::TaskState* state = nullptr;  // owns this coroutine's frame
    Task get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Finish {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> frame) noexcept;
      void await_resume() noexcept {}
    };
    Finish final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Task() = default;

  // Spawned and not yet finished.
  bool isRunning() const;
  // The task's current sleep ends at once and every later one answers false
  // without waiting. Main thread only.
  void cancel();

 private:
  friend Task spawn(Executor& executor, Task task);
  explicit Task(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState> state_;
};

// Starts `task` on the executor's main queue (its first step is posted).
Task spawn(Executor& executor, Task task);

// `co_await sleep(d)` inside a Task: answers true after `d`, false when the
// task is cancelled.
struct Sleep {
  Nanoseconds duration;
  bool slept = false;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<Task::promise_type> frame);
  bool await_resume() const noexcept { return slept; }
};
inline Sleep sleep(Nanoseconds duration) {
  return Sleep{.duration = duration};
}

}  // namespace tavilune::platform
