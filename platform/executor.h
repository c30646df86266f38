// The queues every piece of work runs on: the main queue, named serial
// queues, work after a delay and timers, all ordered by one clock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace tavilune::platform {

using Work = std::function<void()>;
class Executor;

namespace detail {
struct TimerState;
struct ThreadAtWork;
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
  // Running live, a firing may come up to `leeway` late, so that the thread
  // wakes once for work due close together; the beat stays the same.
  [[nodiscard]] Timer startRepeatingTimer(Nanoseconds interval, Work work,
                                          Nanoseconds leeway = Nanoseconds::zero());

  // Runs `work` as this queue's work, after what was posted before it, and
  // waits for it; answers what it answered. The wait keeps other queues going
  // as any clock-bound wait does. Calling it from this queue's own work would
  // wait for itself, so that stops the process.
  template <class F>
  auto runSync(F work) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
      runAndWait([&] { work(); });
    } else {
      std::optional<R> result;
      runAndWait([&] { result.emplace(work()); });
      return std::move(*result);
    }
  }

  // Has its own thread (live, or a stepped queue given one).
  bool hasOwnThread() const { return ownThread_.load(); }
  // How often its own thread woke from a wait to look at its work: work for
  // one queue wakes that queue's thread alone.
  std::uint64_t wakeUps() const { return wakeUps_.load(); }

 private:
  friend class Executor;
  struct Item {
    Queue* queue = nullptr;
    Work work;                                  // plain work
    std::shared_ptr<detail::TimerState> timer;  // or a timer's firing
  };
  using Key = std::pair<Nanoseconds::rep, std::uint64_t>;  // due, then posting order
  // A piece of work with its place in the order; empty once taken from.
  struct Entry {
    Key key{};
    Item item;
    explicit operator bool() const { return item.queue != nullptr; }
  };
  // Entries in key order, in one array: a wake-up that takes the first and
  // puts a repeating timer back touches a few neighbouring cache lines, where
  // a tree's nodes lie scattered over the heap, and allocates nothing once the
  // array has grown. The first is taken by moving past it, so a long list
  // runs out in linear time, and the place it leaves takes the next entry.
  class Pending {
   public:
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;
    iterator begin() { return entries_.begin() + static_cast<std::ptrdiff_t>(taken_); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin() + static_cast<std::ptrdiff_t>(taken_); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return taken_ == entries_.size(); }
    const Entry& front() const { return entries_[taken_]; }
    void put(Entry entry);
    Entry take(iterator at);

   private:
    std::vector<Entry> entries_;
    std::size_t taken_ = 0;  // entries before this one were taken
  };
  // The earliest due time plus leeway among `pending`; none when it is empty.
  static std::optional<Nanoseconds> wakeFor(const Pending& pending);

  Queue(Executor& executor, std::string name) : executor_(executor), name_(std::move(name)) {}
  void runAndWait(const Work& work);

  Executor& executor_;
  const std::string name_;
  // With its own thread: its pending work, apart from the main thread's,
  // under its own lock, which its thread alone waits on; and that thread.
  std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
  Pending own_;
  std::atomic<bool> ownThread_{false};
  std::atomic<std::uint64_t> wakeUps_{0};
  std::thread thread_;
  // Whether its thread may be left inside its work when the executor ends;
  // and what that thread holds of its own to learn it was left.
  std::atomic<bool> mayBeLeft_{false};
  std::shared_ptr<detail::ThreadAtWork> atWork_;
};

// Owns the queues. The thread that creates it is the main thread; it runs the
// main queue's work and, unless they have threads of their own, the serial
// queues' work too; a wait on that thread keeps the other queues going.
class Executor {
 public:
  // Where serial queues run: on the main thread (stepped runs, deterministic)
  // or each on its own thread (live).
  enum class SerialThreads { OnMain, Own };

  explicit Executor(Clock& clock, SerialThreads threads = SerialThreads::OnMain);
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  Clock& clock() const { return clock_; }
  SerialThreads serialThreads() const { return threads_; }
  Queue& main() { return main_; }
  // The serial queue of that name, made on first use.
  Queue& serialQueue(const std::string& name);
  // Stepped runs: gives that serial queue a thread of its own that takes
  // turns with the main thread on the virtual clock. It runs only while the
  // main thread lets it (between pieces of main work, and while the main
  // thread waits on the clock) and hands the turn back whenever it waits on
  // the clock itself, so a test still decides what happens when.
  void giveOwnThread(Queue& queue);
  // Live: a thread of `queue` still inside its work when the executor ends is
  // left to finish that work alone, so ending never waits on it (a decoder
  // that may never return). Such work must hold whatever it touches once the
  // executor may be gone: never the executor, its queues or its clock.
  void mayLeaveRunning(Queue& queue);
  // The calling thread is the main thread and is not running another queue's work.
  bool isMainThread() const;
  // The serial queue whose work the calling thread is running, if any: the
  // main thread also runs serial work, and locks tell the two apart by it.
  static const Queue* currentSerialQueue();

  // Runs, on the calling (main) thread, every piece of work due by now, also
  // work that becomes due meanwhile; queues with threads of their own run
  // theirs until they wait. Answers how many pieces the main thread ran.
  std::size_t runUntilIdle();
  // When the earliest pending work (or, stepped, a wait of a queue's own
  // thread) is due; none when nothing is pending.
  std::optional<Nanoseconds> nextDue() const;
  // When the main thread, waiting for its work, must wake: the earliest time
  // by which some pending work is due and out of its leeway. Work due by then
  // runs in the same wake-up.
  std::optional<Nanoseconds> nextWake() const;
  // Blocks until the main thread must wake (see nextWake) or work is posted
  // from another thread (live running). The wake is found under the lock the
  // wait sleeps on, so work posted meanwhile is never slept past.
  void waitForWork();
  // For measuring: told, after each piece of the main queue's own work, the
  // real time it held the main thread (serial work run on it is not counted).
  void timeMainTurns(std::function<void(std::chrono::nanoseconds took)> told);
  // The same on the executor's own clock: on virtual time the clock moves in
  // a turn only while it waits (on another application, say), so this tells
  // what such waits held the main thread.
  void clockMainTurns(std::function<void(Nanoseconds took)> told);
  // The same, told the main thread's own CPU time instead: other work on a
  // busy machine does not count in it.
  void timeMainTurnsOnCpu(std::function<void(std::chrono::nanoseconds cpu)> told);

 private:
  friend class Queue;
  friend class Timer;
  using Item = Queue::Item;
  using Key = Queue::Key;

  // A piece of work taken out of its list to run; a repeating timer's goes
  // back in as it is, so that re-arming one allocates nothing.
  using Entry = Queue::Entry;

  void schedule(Nanoseconds due, Item item);
  void scheduleTimer(const std::shared_ptr<detail::TimerState>& timer, Nanoseconds due);
  // Puts an entry (its key set) into the list of whoever runs its queue.
  void schedule(Entry entry);
  // Runs `put` on the list of whoever runs `queue`'s work, under its lock.
  template <class Put>
  void place(Queue& queue, Put put);
  // When a queue's own thread must wake for its work; none when it has none.
  std::optional<Nanoseconds> wakeAt(const Queue& queue) const;
  void startThread(Queue& queue);
  void serve(Queue& queue);
  // Empty when nothing is due by `until`. `ran`, the entry of a repeating
  // timer that has just fired (or empty), goes back first, keyed for its
  // next beat from `until`, under the same lock: a wake-up for one timer
  // takes the main thread's lock once after the work.
  Entry takeDue(Nanoseconds until, Entry ran = {});
  // Runs the work as the main thread; answers the entry of a repeating timer
  // still valid, for its caller to put back; anything else is done with.
  Entry runOnMain(Entry entry);
  // The work itself, then what follows it: a timer's re-arming, which takes
  // the entry back when the timer fires again.
  void runWork(Entry& entry);
  void afterWork(Entry& entry);
  // A repeating timer's entry, still valid, fires again: keyed for its next
  // firing on its beat after `now`. Any other timer ends, its work dropped
  // (outside every lock: dropping work may post more).
  static bool repeats(const Entry& entry);
  void keyForNextBeat(Entry& entry, Nanoseconds now);
  static void end(Entry& entry);
  bool runOneElsewhere(Nanoseconds until, std::optional<Nanoseconds>& nextDue);
  bool isRunningHere(const Queue& queue) const;

  Clock& clock_;
  const SerialThreads threads_;
  const std::thread::id mainThread_;
  Queue main_;
  std::map<std::string, std::unique_ptr<Queue>> serial_;  // under room_->lock
  // The main thread's wait; a queue with a thread of its own has its own.
  std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
  Queue::Pending pending_;  // work the main thread runs; under room_->lock
  std::atomic<std::uint64_t> nextSequence_{0};
  std::uint64_t postedToMain_ = 0;  // under room_->lock
  std::atomic<bool> stopping_{false};
  std::vector<Queue*> running_;  // queues whose work is on the main thread's stack
  std::function<void(std::chrono::nanoseconds)> mainTurnTimes_;
  std::function<void(Nanoseconds)> mainTurnClock_;
  std::function<void(std::chrono::nanoseconds)> mainTurnCpu_;
};

}  // namespace tavilune::platform
