// A task's core owns its coroutine frame; whoever resumes the frame holds the
// core, so a finished or abandoned task is freed with its last holder.
#include "platform/task.h"

#include "base/main_thread.h"

namespace tavilune::platform {

namespace detail {

std::shared_ptr<TaskCore> makeCore(std::coroutine_handle<> frame, PromiseBase& promise) {
  auto core = std::make_shared<TaskCore>();
  core->frame = frame;
  promise.core = core.get();
  return core;
}

void spawnCore(Executor& executor, const std::shared_ptr<TaskCore>& core) {
  TAVILUNE_CHECK_MAIN_THREAD();
  core->executor = &executor;
  core->queue = &executor.main();
  core->resumeLater();
}

TaskCore::~TaskCore() {
  if (frame) frame.destroy();
}

void TaskCore::resume() {
  auto keep = shared_from_this();
  bool gone = false;
  {
    std::lock_guard held(lock);
    gone = abandoned;
  }
  if (gone) {
    discard();
  } else if (frame && !done.load()) {
    frame.resume();
  }
}

void TaskCore::resumeLater() {
  queue->post([self = shared_from_this()] { self->resume(); });
}

void TaskCore::discard() {
  // Its locals may be main-thread objects: they go on the main thread.
  if (!executor->isMainThread()) {
    executor->main().post([self = shared_from_this()] { self->discard(); });
    return;
  }
  auto keep = shared_from_this();
  if (auto ending = std::exchange(frame, {})) ending.destroy();
  done.store(true);
  // Only an abandoned task is discarded, and the task awaiting it was too.
  if (auto parent = std::move(awaiting)) parent->discard();
}

void TaskCore::cancel() {
  std::shared_ptr<TaskCore> awaited;
  Queue* wakeOn = nullptr;
  {
    std::lock_guard held(lock);
    cancelled = true;
    awaited = child.lock();
    if (sleeping) {
      wakeUp.invalidate();
      wakeOn = queue;
    }
  }
  if (awaited) awaited->cancel();
  if (wakeOn) wakeOn->post([self = shared_from_this()] { self->wake(false); });
}

void TaskCore::abandon() {
  std::shared_ptr<TaskCore> awaited;
  {
    std::lock_guard held(lock);
    if (abandoned) return;
    abandoned = true;
    awaited = child.lock();
  }
  if (awaited) awaited->abandon();
  cancel();
}

bool TaskCore::isRunning() const {
  return executor && !done.load();
}

void TaskCore::wake(bool slept) {
  {
    std::lock_guard held(lock);
    if (!sleeping) return;
    sleeping->slept = slept;
    sleeping = nullptr;
    wakeUp.invalidate();
  }
  resume();
}

bool TaskCore::startSleep(Sleep& sleep) {
  std::lock_guard held(lock);
  if (abandoned) {
    // Suspend for good: the posted wake discards the frame.
    sleeping = &sleep;
    queue->post([self = shared_from_this()] { self->wake(false); });
    return true;
  }
  if (cancelled) return false;  // answer false at once
  sleeping = &sleep;
  wakeUp = queue->startTimer(sleep.duration, [self = shared_from_this()] { self->wake(true); });
  return true;
}

bool TaskCore::startAwaited(const std::shared_ptr<TaskCore>& awaited) {
  {
    std::lock_guard held(lock);
    if (abandoned) {
      resumeLater();  // which discards
      return true;
    }
    child = awaited;
    if (cancelled) awaited->cancelled = true;
  }
  awaited->executor = executor;
  awaited->queue = queue;
  awaited->awaiting = shared_from_this();
  awaited->resume();
  int expected = starting;
  if (awaited->handoff.compare_exchange_strong(expected, suspended)) return true;
  awaited->awaiting.reset();  // it ended already: go on at once
  return false;
}

std::coroutine_handle<> TaskCore::finish(bool keepFrame) {
  const std::shared_ptr<TaskCore> parent = awaiting;
  if (!keepFrame || !parent) {
    if (auto ending = std::exchange(frame, {})) ending.destroy();
  }
  done.store(true);
  if (!parent) return std::noop_coroutine();
  int expected = starting;
  if (handoff.compare_exchange_strong(expected, endedWhileStarting)) {
    return std::noop_coroutine();  // the awaiting task goes on by itself
  }
  bool parentGone = false;
  {
    std::lock_guard held(parent->lock);
    parentGone = parent->abandoned;
  }
  if (parentGone) {
    parent->executor->main().post([parent] { parent->discard(); });
    return std::noop_coroutine();
  }
  // The awaiting task stays alive through `awaiting` until this core goes,
  // which is after the awaiting task has taken the answer.
  if (parent->queue == queue) return parent->frame;
  parent->queue->post([parent, self = shared_from_this()] { parent->resume(); });
  return std::noop_coroutine();
}

}  // namespace detail

TaskScope::~TaskScope() {
  TAVILUNE_CHECK_MAIN_THREAD();
  for (const auto& weak : tasks_) {
    if (auto core = weak.lock()) core->abandon();
  }
}

void TaskScope::adopt(std::shared_ptr<detail::TaskCore> core) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::erase_if(tasks_, [](const auto& weak) {
    auto task = weak.lock();
    return !task || !task->isRunning();
  });
  if (core) tasks_.push_back(std::move(core));
}

}  // namespace tavilune::platform
