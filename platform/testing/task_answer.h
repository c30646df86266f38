// Runs a task to its answer in a test: spawned on the main queue, its answer
// kept for the test to read once the desktop has run.
#pragma once

#include <memory>
#include <optional>

#include "platform/executor.h"
#include "platform/task.h"

namespace tavilune::platform::testing {

template <class T>
class TaskAnswer {
 public:
  TaskAnswer(Executor& executor, Task<T> task)
      : answer_(std::make_shared<std::optional<T>>()),
        running_(spawn(executor, keep(answer_, std::move(task)))) {}

  // None while the task has not answered.
  const std::optional<T>& answer() const { return *answer_; }

 private:
  static Task<> keep(std::shared_ptr<std::optional<T>> into, Task<T> task) {
    T answered = co_await std::move(task);
    into->emplace(std::move(answered));
  }

  std::shared_ptr<std::optional<T>> answer_;
  Task<> running_;
};

}  // namespace tavilune::platform::testing
