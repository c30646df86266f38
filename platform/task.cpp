// A task's state owns its coroutine frame; whoever resumes the frame holds
// the state, so a finished or abandoned task is freed with its last holder.
#include "platform/task.h"

namespace tavilune::platform {

namespace detail {
struct TaskState : std::enable_shared_from_this<TaskState> {
  Executor* executor = nullptr;
  std::coroutine_handle<> frame;  // empty once the coroutine has finished
  bool cancelled = false;
  Sleep* sleeping = nullptr;  // the sleep the task is suspended in
  Timer wakeUp;

  ~TaskState() {
    if (frame) frame.destroy();
  }

  void resume() {
    auto keep = shared_from_this();
    if (frame) frame.resume();
  }

  void wake(bool slept) {
    if (!sleeping) return;
    sleeping->slept = slept;
    sleeping = nullptr;
    wakeUp.invalidate();
    resume();
  }
};
}  // namespace detail

Task Task::promise_type::get_return_object() {
  auto state = std::make_shared<detail::TaskState>();
  state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
  this->state = state.get();
  return Task(std::move(state));
}

void Task::promise_type::Finish::await_suspend(std::coroutine_handle<promise_type> frame) noexcept {
  frame.promise().state->frame = nullptr;
  frame.destroy();
}

bool Task::isRunning() const {
  return state_ && state_->executor && state_->frame;
}

void Task::cancel() {
  if (!state_ || state_->cancelled) return;
  state_->cancelled = true;
  if (!state_->sleeping || !state_->executor) return;
  state_->wakeUp.invalidate();
  state_->executor->main().post([state = state_] { state->wake(false); });
}

Task spawn(Executor& executor, Task task) {
  if (!task.state_ || task.state_->executor) return task;
  task.state_->executor = &executor;
  executor.main().post([state = task.state_] { state->resume(); });
  return task;
}

bool Sleep::await_suspend(std::coroutine_handle<Task::promise_type> frame) {
  detail::TaskState& state = *frame.promise().state;
  if (state.cancelled) return false;  // answer false at once
  state.sleeping = this;
  state.wakeUp = state.executor->main().startTimer(
      duration, [state = state.shared_from_this()] { state->wake(true); });
  return true;
}

}  // namespace tavilune::platform
