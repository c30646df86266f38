// The queues every piece of work runs on: the main queue, named serial
// queues, work after a delay and timers, all ordered by one clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace tavilune::platform {

using Work = std::function<void()>;
class Executor;

namespace detail {
struct TimerState;
}

// A scheduled one-shot or repeating timer. Invalidating it (or dropping the
// handle) means it never fires again, even when it is already due.
class Timer {
 public:
  Timer() = default;
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { invalidate(); }

  void invalidate();
  bool isValid() const;

 private:
  friend class Queue;
  explicit Timer(std::shared_ptr<detail::TimerState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TimerState> state_;
};

// One queue: its work runs one piece at a time, in the order it came due and,
// for the same moment, the order it was posted. Posting never runs work inline.
class Queue {
 public:
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;

  const std::string& name() const { return name_; }

  void post(Work work);
  void postAfter(Nanoseconds delay, Work work);
  [[nodiscard]] Timer startTimer(Nanoseconds delay, Work work);
  // Fires every `interval`; after a stall it fires once and keeps its beat.
  [[nodiscard]] Timer startRepeatingTimer(Nanoseconds interval, Work work);

 private:
  friend class Executor;
  Queue(Executor& executor, std::string name) : executor_(executor), name_(std::move(name)) {}
  Executor& executor_;
  const std::string name_;
};

// Owns the queues. The thread that creates it is the main thread; it runs the
// work of every queue, and a wait on that thread keeps the other queues going.
class Executor {
 public:
  explicit Executor(Clock& clock);
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  Clock& clock() const { return clock_; }
  Queue& main() { return main_; }
  // The serial queue of that name, made on first use.
  Queue& serialQueue(const std::string& name);
  // The calling thread is the main thread and is not running another queue's work.
  bool isMainThread() const;
  // The serial queue whose work the calling thread is running, if any: the
  // main thread also runs serial work, and locks tell the two apart by it.
  static const Queue* currentSerialQueue();

  // Runs, on the calling (main) thread, every piece of work due by now, also
  // work that becomes due meanwhile. Answers how many ran.
  std::size_t runUntilIdle();
  // When the earliest pending work is due; none when nothing is pending.
  std::optional<Nanoseconds> nextDue() const;
  // Blocks until work is posted or `until` passes (live running).
  void waitForWork(Nanoseconds until);

 private:
  friend class Queue;
  friend class Timer;
  struct Item {
    Queue* queue;
    Work work;                                  // plain work
    std::shared_ptr<detail::TimerState> timer;  // or a timer's firing
  };
  using Key = std::pair<Nanoseconds::rep, std::uint64_t>;  // due, then posting order

  void schedule(Nanoseconds due, Item item);
  void scheduleTimer(const std::shared_ptr<detail::TimerState>& timer, Nanoseconds due);
  std::optional<std::pair<Key, Item>> takeDue(Nanoseconds until);
  void run(std::pair<Key, Item> entry);
  bool runOneElsewhere(Nanoseconds until, std::optional<Nanoseconds>& nextDue);

  Clock& clock_;
  const std::thread::id mainThread_;
  Queue main_;
  std::map<std::string, std::unique_ptr<Queue>> serial_;  // main thread only
  std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
  std::map<Key, Item> pending_;  // under room_->lock
  std::uint64_t nextSequence_ = 0;
  std::vector<Queue*> running_;  // queues whose work is on the main thread's stack
};

}  // namespace tavilune::platform
