// One ordered list of due work for all queues, run on the main thread; a
// repeating timer is re-armed after each firing on its original beat.
#include "platform/executor.h"

#include <algorithm>
#include <utility>

namespace tavilune::platform {

namespace {
thread_local const Queue* runningSerialQueue = nullptr;
}  // namespace

namespace detail {
struct TimerState {
  TimerState(Queue* queue, Nanoseconds interval, Work work)
      : queue(queue), interval(interval), work(std::move(work)) {}
  Queue* queue;
  Nanoseconds interval;  // zero for a one-shot timer
  Work work;             // touched only by the executor's thread
  std::atomic<bool> valid{true};
};
}  // namespace detail

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    invalidate();
    state_ = std::move(other.state_);
  }
  return *this;
}

void Timer::invalidate() {
  if (state_) state_->valid.store(false);
  state_.reset();
}

bool Timer::isValid() const {
  return state_ && state_->valid.load();
}

void Queue::post(Work work) {
  postAfter(Nanoseconds::zero(), std::move(work));
}

void Queue::postAfter(Nanoseconds delay, Work work) {
  Nanoseconds due = executor_.clock().uptime() + std::max(delay, Nanoseconds::zero());
  executor_.schedule(due, Executor::Item{.queue = this, .work = std::move(work), .timer = {}});
}

Timer Queue::startTimer(Nanoseconds delay, Work work) {
  auto state = std::make_shared<detail::TimerState>(this, Nanoseconds::zero(), std::move(work));
  executor_.scheduleTimer(state, executor_.clock().uptime() + std::max(delay, Nanoseconds::zero()));
  return Timer(state);
}

Timer Queue::startRepeatingTimer(Nanoseconds interval, Work work) {
  interval = std::max(interval, Nanoseconds{1});
  auto state = std::make_shared<detail::TimerState>(this, interval, std::move(work));
  executor_.scheduleTimer(state, executor_.clock().uptime() + interval);
  return Timer(state);
}

Executor::Executor(Clock& clock)
    : clock_(clock), mainThread_(std::this_thread::get_id()), main_(*this, "main") {
  clock_.setDriver({.thread = mainThread_, .runOne = [this](Nanoseconds until, auto& nextDue) {
                      return runOneElsewhere(until, nextDue);
                    }});
}

Executor::~Executor() {
  clock_.setDriver({.thread = mainThread_, .runOne = {}});
  // A pending timer's work may hold the timer's own handle: break that cycle
  // so nothing outlives the executor. Done unlocked, as dropping work may
  // destroy objects that post more.
  while (true) {
    std::map<Key, Item> left;
    {
      std::lock_guard guard(room_->lock);
      left.swap(pending_);
    }
    if (left.empty()) break;
    for (auto& [key, item] : left) {
      if (item.timer) item.timer->work = nullptr;
    }
  }
}

Queue& Executor::serialQueue(const std::string& name) {
  std::lock_guard guard(room_->lock);
  auto& queue = serial_[name];
  if (!queue) queue.reset(new Queue(*this, name));
  return *queue;
}

bool Executor::isMainThread() const {
  if (std::this_thread::get_id() != mainThread_) return false;
  return running_.empty() || running_.back() == &main_;
}

void Executor::schedule(Nanoseconds due, Item item) {
  std::lock_guard guard(room_->lock);
  pending_.emplace(Key{due.count(), nextSequence_++}, std::move(item));
  room_->wake.notify_all();
}

void Executor::scheduleTimer(const std::shared_ptr<detail::TimerState>& timer, Nanoseconds due) {
  schedule(due, Item{.queue = timer->queue, .work = {}, .timer = timer});
}

std::optional<std::pair<Executor::Key, Executor::Item>> Executor::takeDue(Nanoseconds until) {
  std::lock_guard guard(room_->lock);
  for (auto it = pending_.begin(); it != pending_.end() && it->first.first <= until.count(); ++it) {
    if (std::find(running_.begin(), running_.end(), it->second.queue) != running_.end()) continue;
    std::pair<Key, Item> entry{it->first, std::move(it->second)};
    pending_.erase(it);
    return entry;
  }
  return std::nullopt;
}

void Executor::run(std::pair<Key, Item> entry) {
  auto& [key, item] = entry;
  running_.push_back(item.queue);
  const Queue* outer =
      std::exchange(runningSerialQueue, item.queue == &main_ ? nullptr : item.queue);
  if (!item.timer) {
    item.work();
  } else if (!item.timer->valid.load()) {
    item.timer->work = nullptr;
  } else {
    detail::TimerState& timer = *item.timer;
    timer.work();
    if (timer.interval == Nanoseconds::zero() || !timer.valid.load()) {
      timer.valid.store(false);
      timer.work = nullptr;
    } else {
      // Keep the beat; periods missed while the queue was held up are skipped.
      Nanoseconds due{key.first};
      Nanoseconds now = clock_.uptime();
      Nanoseconds next = due + timer.interval;
      if (next <= now) next = due + ((now - due) / timer.interval + 1) * timer.interval;
      scheduleTimer(item.timer, next);
    }
  }
  runningSerialQueue = outer;
  running_.pop_back();
}

const Queue* Executor::currentSerialQueue() {
  return runningSerialQueue;
}

std::size_t Executor::runUntilIdle() {
  std::size_t ran = 0;
  while (auto entry = takeDue(clock_.uptime())) {
    ran += (!entry->second.timer || entry->second.timer->valid.load()) ? 1 : 0;
    run(std::move(*entry));
  }
  return ran;
}

std::optional<Nanoseconds> Executor::nextDue() const {
  std::lock_guard guard(room_->lock);
  if (pending_.empty()) return std::nullopt;
  return Nanoseconds{pending_.begin()->first.first};
}

bool Executor::runOneElsewhere(Nanoseconds until, std::optional<Nanoseconds>& nextDue) {
  // A wait outside any queue's work counts as the main queue's: the main
  // queue's own work never runs nested inside it.
  bool standIn = running_.empty();
  if (standIn) running_.push_back(&main_);
  bool ran = false;
  if (auto entry = takeDue(std::min(until, clock_.uptime()))) {
    run(std::move(*entry));
    ran = true;
  } else {
    std::lock_guard guard(room_->lock);
    for (const auto& [key, item] : pending_) {
      if (std::find(running_.begin(), running_.end(), item.queue) == running_.end()) {
        nextDue = Nanoseconds{key.first};
        break;
      }
    }
  }
  if (standIn) running_.pop_back();
  return ran;
}

void Executor::waitForWork(Nanoseconds until) {
  std::unique_lock held(room_->lock);
  std::uint64_t seen = nextSequence_;
  clock_.waitUntil(room_, held, until, [&] { return nextSequence_ != seen; });
}

}  // namespace tavilune::platform
