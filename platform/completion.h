// `co_await completion<T>(start)` inside a task: `start` is given a callback,
// and the task goes on, on its own queue, with the value the callback is first
// called with. For work that answers through a callback (a paste delivery).
// A callback called again is ignored; one never called leaves the task
// suspended until its owner's scope ends it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/task.h"

namespace tavilune::platform {

template <class T>
struct Completion {
  struct Shared {
    std::mutex lock;
    std::optional<T> value;
  };
  std::function<void(std::function<void(T)>)> start;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    std::shared_ptr<detail::TaskCore> core = frame.promise().core->shared_from_this();
    start([core, shared = shared](T value) {
      {
        std::lock_guard held(shared->lock);
        if (shared->value) return;
        shared->value.emplace(std::move(value));
      }
      // Posted, so a callback called inside `start` resumes after the suspension.
      core->resumeLater();
    });
    return true;
  }
  T await_resume() {
    std::lock_guard held(shared->lock);
    return std::move(*shared->value);
  }
};

template <class T>
Completion<T> completion(std::function<void(std::function<void(T)>)> start) {
  return Completion<T>{.start = std::move(start)};
}

}  // namespace tavilune::platform
