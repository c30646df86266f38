// One ordered list of due work per runner: the main thread's (main queue and
// serial queues without a thread) and each serial queue thread's own, each
// with its own lock and wake-up, so that a timer re-armed on one queue wakes
// no other thread. A repeating timer is re-armed after each firing on its
// original beat.
#include "platform/executor.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "base/check.h"
#include "base/idle_path.h"
#include "base/main_thread.h"

namespace tavilune::platform {

namespace {
thread_local const Queue* runningSerialQueue = nullptr;
// The queue whose own thread this is, for that thread's whole life.
thread_local const Queue* servedHere = nullptr;

// A live serial queue's thread is scheduled as batch work: at its own share
// of the CPU, but never taking the CPU from a thread mid-turn when it is woken.
// Otherwise a post from the main thread (a picture to decode) let the woken
// thread run first and held the main thread's turn up by milliseconds.
void yieldToTheMainThreadOnWaking() {
  sched_param param{};
  param.sched_priority = 0;
  // Where the system refuses, the thread stays as it was.
  (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
}

// The earlier of two moments, either of which may be none.
std::optional<Nanoseconds> earlier(std::optional<Nanoseconds> a, std::optional<Nanoseconds> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// For measuring a turn only, never for deciding: the calling thread's CPU time.
std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
}  // namespace

namespace detail {
struct TimerState {
  TimerState(Queue* queue, Nanoseconds interval, Work work, Nanoseconds leeway = {})
      : queue(queue), interval(interval), leeway(leeway), work(std::move(work)) {}
  Queue* queue;
  Nanoseconds interval;  // zero for a one-shot timer
  Nanoseconds leeway;    // how late a live firing may come
  Work work;             // touched only by the thread that runs its queue
  std::atomic<bool> valid{true};
};

// Under the queue's room lock. Shared with the thread, which holds it (and the
// room) itself, so a thread left inside its work learns so without the executor.
struct ThreadAtWork {
  bool working = false;
  bool left = false;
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
  executor_.schedule(due, Item{.queue = this, .work = std::move(work), .timer = {}});
}

Timer Queue::startTimer(Nanoseconds delay, Work work) {
  auto state = std::make_shared<detail::TimerState>(this, Nanoseconds::zero(), std::move(work));
  executor_.scheduleTimer(state, executor_.clock().uptime() + std::max(delay, Nanoseconds::zero()));
  return Timer(state);
}

Timer Queue::startRepeatingTimer(Nanoseconds interval, Work work, Nanoseconds leeway) {
  interval = std::max(interval, Nanoseconds{1});
  auto state = std::make_shared<detail::TimerState>(this, interval, std::move(work),
                                                    std::max(leeway, Nanoseconds::zero()));
  executor_.scheduleTimer(state, executor_.clock().uptime() + interval);
  return Timer(state);
}

TAVILUNE_IDLE_PATH std::optional<Nanoseconds> Queue::wakeFor(const Pending& pending) {
  std::optional<Nanoseconds> wake;
  // In due order: once an item is due after the wake found, none later can
  // bring it forward.
  for (const auto& [key, item] : pending) {
    const Nanoseconds due{key.first};
    if (wake && due >= *wake) break;
    const Nanoseconds late = item.timer ? item.timer->leeway : Nanoseconds::zero();
    const Nanoseconds latest = due > Nanoseconds::max() - late ? Nanoseconds::max() : due + late;
    if (!wake || latest < *wake) wake = latest;
  }
  return wake;
}

TAVILUNE_IDLE_PATH void Queue::Pending::put(Entry entry) {
  const auto at =
      std::upper_bound(begin(), end(), entry.key,
                       [](const Key& key, const Entry& other) { return key < other.key; });
  if (taken_ == 0) {
    entries_.insert(at, std::move(entry));
    return;
  }
  // Into the place last taken from, what comes before it moving up one: a
  // timer re-armed after its firing keeps the array's length.
  std::move(begin(), at, begin() - 1);
  *(at - 1) = std::move(entry);
  --taken_;
}

TAVILUNE_IDLE_PATH Queue::Entry Queue::Pending::take(iterator at) {
  Entry entry = std::move(*at);
  if (at != begin()) {
    entries_.erase(at);
    return entry;
  }
  ++taken_;
  if (taken_ >= 32 && taken_ * 2 >= entries_.size()) {
    entries_.erase(entries_.begin(), begin());
    taken_ = 0;
  }
  return entry;
}

void Queue::runAndWait(const Work& work) {
  TAVILUNE_CHECK(!executor_.isRunningHere(*this));
  auto room = std::make_shared<WaitRoom>();
  bool done = false;  // under room->lock
  post([&] {
    work();
    std::lock_guard held(room->lock);
    done = true;
    room->wake.notify_all();
  });
  std::unique_lock held(room->lock);
  executor_.clock().waitUntil(room, held, Nanoseconds::max(), [&] { return done; });
}

Executor::Executor(Clock& clock, SerialThreads threads)
    : clock_(clock),
      threads_(threads),
      mainThread_(std::this_thread::get_id()),
      main_(*this, "main") {
  // With every serial queue on a thread of its own, a wait on the main
  // thread has nothing to run meanwhile (main work never runs nested in a
  // wait), so it only sleeps.
  if (threads_ == SerialThreads::Own) {
    clock_.setDriver({.thread = mainThread_, .runOne = {}});
    return;
  }
  clock_.setDriver({.thread = mainThread_, .runOne = [this](Nanoseconds until, auto& nextDue) {
                      return runOneElsewhere(until, nextDue);
                    }});
}

Executor::~Executor() {
  std::vector<Queue*> threaded;
  {
    std::lock_guard guard(room_->lock);
    stopping_ = true;
    room_->wake.notify_all();
    for (auto& [name, queue] : serial_) {
      if (queue->hasOwnThread()) threaded.push_back(queue.get());
    }
  }
  for (Queue* queue : threaded) {
    std::lock_guard guard(queue->room_->lock);
    queue->room_->wake.notify_all();
  }
  // A thread taking turns sees the stop only on its turn. One still inside
  // its work would never end, and the test that left it there is wrong.
  clock_.runTurns();
  TAVILUNE_CHECK(!clock_.nextTurnDeadline());
  // Live, a thread still inside work that may be left finishes it alone.
  for (Queue* queue : threaded) {
    bool left = false;
    if (threads_ == SerialThreads::Own && queue->mayBeLeft_.load()) {
      std::lock_guard guard(queue->room_->lock);
      left = queue->atWork_->working;
      queue->atWork_->left = left;
    }
    if (left) {
      queue->thread_.detach();
    } else {
      queue->thread_.join();
    }
  }
  clock_.setDriver({.thread = mainThread_, .runOne = {}});
  // A pending timer's work may hold the timer's own handle: break that cycle
  // so nothing outlives the executor. Done unlocked, as dropping work may
  // destroy objects that post more.
  while (true) {
    std::vector<Queue::Pending> left;
    {
      std::lock_guard guard(room_->lock);
      left.push_back(std::exchange(pending_, {}));
    }
    for (Queue* queue : threaded) {
      std::lock_guard guard(queue->room_->lock);
      left.push_back(std::exchange(queue->own_, {}));
    }
    bool empty = true;
    for (auto& pending : left) {
      for (auto& [key, item] : pending) {
        empty = false;
        if (item.timer) item.timer->work = nullptr;
      }
    }
    if (empty) break;
  }
}

Queue& Executor::serialQueue(const std::string& name) {
  Queue* made = nullptr;
  {
    std::lock_guard guard(room_->lock);
    auto& queue = serial_[name];
    if (queue) return *queue;
    queue.reset(new Queue(*this, name));
    made = queue.get();
  }
  if (threads_ == SerialThreads::Own) startThread(*made);
  return *made;
}

void Executor::giveOwnThread(Queue& queue) {
  TAVILUNE_CHECK(&queue != &main_);
  if (queue.hasOwnThread()) return;
  startThread(queue);
}

void Executor::mayLeaveRunning(Queue& queue) {
  TAVILUNE_CHECK(&queue != &main_);
  queue.mayBeLeft_.store(true);
}

void Executor::startThread(Queue& queue) {
  std::lock_guard guard(room_->lock);
  std::lock_guard own(queue.room_->lock);
  queue.atWork_ = std::make_shared<detail::ThreadAtWork>();
  // Work already posted moves over to the new thread.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->item.queue != &queue) {
      ++it;
      continue;
    }
    const auto at = it - pending_.begin();
    queue.own_.put(pending_.take(it));
    it = pending_.begin() + at;  // taking moves what follows up to this place
  }
  queue.ownThread_.store(true);
  queue.thread_ = std::thread([this, &queue] { serve(queue); });
  clock_.admitTurnTaker(queue.thread_.get_id());
}

TAVILUNE_IDLE_PATH void Executor::serve(Queue& queue) {
  // What the thread looks at when a piece of work returns is its own to
  // hold: a thread left inside its work finds the executor gone.
  const std::shared_ptr<WaitRoom> room = queue.room_;
  const std::shared_ptr<detail::ThreadAtWork> atWork = queue.atWork_;
  if (threads_ == SerialThreads::Own) yieldToTheMainThreadOnWaking();
  servedHere = &queue;
  clock_.awaitFirstTurn();
  std::unique_lock held(room->lock);
  // Read once a pass: after a wait, and after a piece of work, where a
  // repeating timer's next beat is found from the same reading.
  Nanoseconds now = clock_.uptime();
  while (!stopping_) {
    auto first = queue.own_.begin();
    if (first != queue.own_.end() && first->key.first <= now.count()) {
      Entry entry = queue.own_.take(first);
      atWork->working = true;
      held.unlock();
      runningSerialQueue = &queue;
      runWork(entry);
      runningSerialQueue = nullptr;
      held.lock();
      atWork->working = false;
      // A thread left inside its work touches nothing of the executor's.
      if (!atWork->left && repeats(entry)) {
        // Back into its own list under the lock already held.
        now = clock_.uptime();
        keyForNextBeat(entry, now);
        queue.own_.put(std::move(entry));
        continue;
      }
      const bool left = atWork->left;
      held.unlock();
      // Not repeating: a timer ends here, its work dropped outside the lock.
      if (!left) end(entry);
      entry = {};  // work is dropped outside the lock: it may post more
      if (left) return;
      held.lock();
      now = clock_.uptime();
      continue;
    }
    // Waits until its work must run or changes (new work posted that must
    // run sooner), and looks again. Live, a timer's leeway lets it sleep on
    // until later work is due too; a stepped run keeps every deadline exact.
    struct Waiting {
      Queue& queue;
      std::optional<Nanoseconds> wakeAt;
      // A wait looks twice before it first sleeps (the clock's look, then
      // the condition's); every later look is the thread woken.
      int looks = 0;
    } waiting{.queue = queue, .wakeAt = wakeAt(queue)};
    const Nanoseconds until = waiting.wakeAt.value_or(Nanoseconds::max());
    // Two captures: the wait holds its predicate without allocating.
    clock_.waitUntil(queue.room_, held, until, [this, &waiting] {
      if (++waiting.looks > 2) waiting.queue.wakeUps_.fetch_add(1, std::memory_order_relaxed);
      if (stopping_) return true;
      return wakeAt(waiting.queue) != waiting.wakeAt;
    });
    now = clock_.uptime();
  }
  held.unlock();
  clock_.leaveTurns();
}

TAVILUNE_IDLE_PATH std::optional<Nanoseconds> Executor::wakeAt(const Queue& queue) const {
  if (threads_ == SerialThreads::Own) return Queue::wakeFor(queue.own_);
  auto first = queue.own_.begin();
  if (first == queue.own_.end()) return std::nullopt;
  return Nanoseconds{first->key.first};
}

bool Executor::isMainThread() const {
  if (std::this_thread::get_id() != mainThread_) return false;
  return running_.empty() || running_.back() == &main_;
}

bool Executor::isRunningHere(const Queue& queue) const {
  if (&queue == &main_) return isMainThread();
  return currentSerialQueue() == &queue;
}

template <class Put>
void Executor::place(Queue& queue, Put put) {
  // A queue gets its own thread under the main room's lock, and keeps it:
  // work for a queue that has one leaves the main thread's room alone. Each
  // room has one sleeper, its runner: work it places itself (a timer
  // re-armed) needs no wake-up, as it looks at its list before it sleeps.
  if (!queue.hasOwnThread()) {
    std::lock_guard guard(room_->lock);
    if (!queue.hasOwnThread()) {
      put(pending_);
      ++postedToMain_;
      if (std::this_thread::get_id() != mainThread_) room_->wake.notify_all();
      return;
    }
  }
  std::lock_guard guard(queue.room_->lock);
  put(queue.own_);
  if (servedHere != &queue) queue.room_->wake.notify_all();
}

void Executor::schedule(Nanoseconds due, Item item) {
  Queue& queue = *item.queue;
  place(queue, [&](Queue::Pending& list) {
    list.put(Entry{.key = Key{due.count(), nextSequence_++}, .item = std::move(item)});
  });
}

void Executor::schedule(Entry entry) {
  Queue& queue = *entry.item.queue;
  place(queue, [&](Queue::Pending& list) { list.put(std::move(entry)); });
}

void Executor::scheduleTimer(const std::shared_ptr<detail::TimerState>& timer, Nanoseconds due) {
  schedule(due, Item{.queue = timer->queue, .work = {}, .timer = timer});
}

TAVILUNE_IDLE_PATH Executor::Entry Executor::takeDue(Nanoseconds until, Entry ran) {
  const bool putBack = static_cast<bool>(ran);
  if (putBack) keyForNextBeat(ran, until);
  std::unique_lock guard(room_->lock);
  // A queue given a thread of its own while its timer ran here has its list there.
  if (putBack && ran.item.queue->hasOwnThread()) {
    guard.unlock();
    schedule(std::move(ran));
    guard.lock();
  } else if (putBack) {
    // The main thread's own list: it looks at it before it sleeps, so no wake-up.
    pending_.put(std::move(ran));
  }
  for (auto it = pending_.begin(); it != pending_.end() && it->key.first <= until.count(); ++it) {
    if (std::find(running_.begin(), running_.end(), it->item.queue) != running_.end()) continue;
    return pending_.take(it);
  }
  return {};
}

TAVILUNE_IDLE_PATH void Executor::runWork(Entry& entry) {
  Item& item = entry.item;
  if (!item.timer) {
    item.work();
  } else if (item.timer->valid.load()) {
    item.timer->work();
  }
}

TAVILUNE_IDLE_PATH bool Executor::repeats(const Entry& entry) {
  const detail::TimerState* timer = entry.item.timer.get();
  return timer && timer->interval != Nanoseconds::zero() && timer->valid.load();
}

TAVILUNE_IDLE_PATH void Executor::keyForNextBeat(Entry& entry, Nanoseconds now) {
  const Nanoseconds interval = entry.item.timer->interval;
  // Keep the beat; periods missed while the queue was held up are skipped.
  Nanoseconds due{entry.key.first};
  Nanoseconds next = due + interval;
  if (next <= now) next = due + ((now - due) / interval + 1) * interval;
  entry.key = Key{next.count(), nextSequence_++};
}

void Executor::end(Entry& entry) {
  if (!entry.item.timer) return;
  entry.item.timer->valid.store(false);
  entry.item.timer->work = nullptr;
}

void Executor::afterWork(Entry& entry) {
  if (!repeats(entry)) {
    end(entry);
    return;
  }
  keyForNextBeat(entry, clock_.uptime());
  schedule(std::move(entry));
}

TAVILUNE_IDLE_PATH Executor::Entry Executor::runOnMain(Entry entry) {
  Queue* queue = entry.item.queue;
  running_.push_back(queue);
  const Queue* outer = std::exchange(runningSerialQueue, queue == &main_ ? nullptr : queue);
  bool again = false;
  auto run = [&] {
    runWork(entry);
    again = repeats(entry);
    if (!again) end(entry);
  };
  if (queue == &main_ && (mainTurnTimes_ || mainTurnClock_ || mainTurnCpu_)) {
    const auto start = std::chrono::steady_clock::now();
    const Nanoseconds startOnClock = clock_.uptime();
    const std::chrono::nanoseconds cpuStart = mainTurnCpu_ ? threadCpuTime() : std::chrono::nanoseconds{0};
    run();
    if (mainTurnTimes_) mainTurnTimes_(std::chrono::steady_clock::now() - start);
    if (mainTurnClock_) mainTurnClock_(clock_.uptime() - startOnClock);
    if (mainTurnCpu_) mainTurnCpu_(threadCpuTime() - cpuStart);
  } else if (queue == &main_) {
    run();
  } else {
    base::StandInForOtherThread serialWork;
    run();
  }
  runningSerialQueue = outer;
  running_.pop_back();
  if (again) return entry;
  return {};
}

void Executor::timeMainTurns(std::function<void(std::chrono::nanoseconds)> told) {
  TAVILUNE_CHECK(isMainThread());
  mainTurnTimes_ = std::move(told);
}

void Executor::clockMainTurns(std::function<void(Nanoseconds)> told) {
  TAVILUNE_CHECK(isMainThread());
  mainTurnClock_ = std::move(told);
}

void Executor::timeMainTurnsOnCpu(std::function<void(std::chrono::nanoseconds)> told) {
  TAVILUNE_CHECK(isMainThread());
  mainTurnCpu_ = std::move(told);
}

TAVILUNE_IDLE_PATH const Queue* Executor::currentSerialQueue() {
  return runningSerialQueue;
}

TAVILUNE_IDLE_PATH std::size_t Executor::runUntilIdle() {
  std::size_t ran = 0;
  do {
    Entry entry = takeDue(clock_.uptime());
    while (entry) {
      ran += (!entry.item.timer || entry.item.timer->valid.load()) ? 1 : 0;
      Entry again = runOnMain(std::move(entry));
      entry = takeDue(clock_.uptime(), std::move(again));
    }
  } while (clock_.runTurns());
  return ran;
}

std::optional<Nanoseconds> Executor::nextDue() const {
  std::optional<Nanoseconds> earliest = clock_.nextTurnDeadline();
  std::lock_guard guard(room_->lock);
  if (!pending_.empty()) {
    Nanoseconds first{pending_.front().key.first};
    if (!earliest || first < *earliest) earliest = first;
  }
  return earliest;
}

std::optional<Nanoseconds> Executor::nextWake() const {
  const std::optional<Nanoseconds> turn = clock_.nextTurnDeadline();
  std::lock_guard guard(room_->lock);
  return earlier(turn, Queue::wakeFor(pending_));
}

bool Executor::runOneElsewhere(Nanoseconds until, std::optional<Nanoseconds>& nextDue) {
  // The main queue's own work never runs nested inside a wait: not inside
  // main work, not outside any work (that wait counts as the main queue's),
  // and not inside a serial queue's work, which stands for another thread
  // there; it waits until that work hands the main thread back.
  bool standIn = std::find(running_.begin(), running_.end(), &main_) == running_.end();
  if (standIn) running_.push_back(&main_);
  bool ran = false;
  if (auto entry = takeDue(std::min(until, clock_.uptime()))) {
    if (Entry again = runOnMain(std::move(entry))) afterWork(again);
    ran = true;
  } else if (clock_.runTurns()) {
    ran = true;
  } else {
    nextDue = clock_.nextTurnDeadline();
    std::lock_guard guard(room_->lock);
    for (const auto& [key, item] : pending_) {
      if (std::find(running_.begin(), running_.end(), item.queue) == running_.end()) {
        if (!nextDue || Nanoseconds{key.first} < *nextDue) nextDue = Nanoseconds{key.first};
        break;
      }
    }
  }
  if (standIn) running_.pop_back();
  return ran;
}

TAVILUNE_IDLE_PATH void Executor::waitForWork() {
  const std::optional<Nanoseconds> turn = clock_.nextTurnDeadline();
  std::unique_lock held(room_->lock);
  const Nanoseconds until = earlier(turn, Queue::wakeFor(pending_)).value_or(Nanoseconds::max());
  // Work posted meanwhile wakes it (every change to its list is a post while
  // it waits), and so does its list's work coming due: at the wake itself,
  // or earlier only where a timer's leeway put the wake past the first due,
  // so the common wake-up reads the clock only where the wait does.
  struct Waiting {
    const Executor& executor;
    std::uint64_t seen;
    Nanoseconds firstDue;
    Nanoseconds until;
  } waiting{.executor = *this,
            .seen = postedToMain_,
            .firstDue = pending_.empty() ? Nanoseconds::max() : Nanoseconds{pending_.front().key.first},
            .until = until};
  // One capture: the wait holds its predicate without allocating.
  clock_.waitUntil(room_, held, until, [&waiting] {
    return waiting.executor.postedToMain_ != waiting.seen ||
           (waiting.firstDue < waiting.until && waiting.firstDue <= waiting.executor.clock_.uptime());
  });
}

}  // namespace tavilune::platform
