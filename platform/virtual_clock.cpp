// Moving virtual time wakes every sleeper and waits until each has looked at
// the new time, so a test that advances sees a settled world afterwards.
#include "platform/virtual_clock.h"

#include <vector>

namespace tavilune::platform {

VirtualClock::VirtualClock(double wallStart) : wallStart_(wallStart) {}

// Time only moves forward: a `when` at or before now returns at once. Otherwise the step goes up
// by one, which unsettles the sleepers, and the call returns when each has looked again or left.
void VirtualClock::advanceTo(Nanoseconds when) {
  std::vector<std::shared_ptr<WaitRoom>> rooms;
  {
    std::lock_guard guard(lock_);
    if (when.count() <= now_.load()) return;
    now_.store(when.count());
    ++step_;
    // The rooms are copied so that `lock_` is free before a room's lock is taken. A sleeper takes
    // the two in the other order, and holding both here could deadlock.
    for (const Sleeper& sleeper : sleepers_) rooms.push_back(sleeper.room);
  }
  for (const auto& room : rooms) {
    // With the room's lock taken, the wake-up cannot fall between a sleeper's last check and its
    // wait, provided the sleeper holds that lock.
    std::lock_guard guard(room->lock);
    room->wake.notify_all();
  }
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return settledLocked() == sleepers_.size(); });
}

// Needs `lock_` held. A sleeper is settled when it has seen the current step: at step 4, sleepers
// that saw 4 and 3 count as one.
std::size_t VirtualClock::settledLocked() const {
  std::size_t settled = 0;
  for (const Sleeper& sleeper : sleepers_) settled += sleeper.seen == step_ ? 1 : 0;
  return settled;
}

std::size_t VirtualClock::sleepers() const {
  std::lock_guard guard(lock_);
  return settledLocked();
}

void VirtualClock::awaitSleepers(std::size_t count) const {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return settledLocked() >= count; });
}

bool VirtualClock::block(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                         Nanoseconds deadline, const std::function<bool()>& ready) {
  // A deadline already passed keeps the turn: nothing to wait for.
  if (uptime() >= deadline) return false;
  std::list<Sleeper>::iterator self;
  {
    std::unique_lock guard(lock_);
    if (auto taker = takerLocked(std::this_thread::get_id()); taker != takers_.end()) {
      // Released first because `blockTakingTurns` takes `lock_` itself.
      guard.unlock();
      return blockTakingTurns(taker, held, deadline, ready);
    }
    self = sleepers_.insert(sleepers_.end(), Sleeper{.room = room, .seen = 0});
  }
  bool isReady = false;
  while (true) {
    std::uint64_t step = 0;
    {
      std::lock_guard guard(lock_);
      // Read before the checks, not after. If time moves from step 4 to 5 in between, the sleeper
      // records 4, stays unsettled, and has to look again.
      step = step_;
    }
    // The time read below is at least the time of `step`, so claiming to have
    // seen `step` is honest.
    isReady = ready();
    if (isReady || uptime() >= deadline) break;
    {
      std::lock_guard guard(lock_);
      self->seen = step;
      changed_.notify_all();
    }
    room->wake.wait(held);
  }
  // Leaving also settles the clock: `advanceTo` may be waiting for just this sleeper.
  std::lock_guard guard(lock_);
  sleepers_.erase(self);
  changed_.notify_all();
  return isReady;
}

std::list<VirtualClock::TurnTaker>::iterator VirtualClock::takerLocked(std::thread::id thread) {
  for (auto it = takers_.begin(); it != takers_.end(); ++it) {
    if (it->thread == thread) return it;
  }
  return takers_.end();
}

void VirtualClock::admitTurnTaker(std::thread::id thread) {
  std::lock_guard guard(lock_);
  takers_.push_back(TurnTaker{.thread = thread});
}

void VirtualClock::waitForTurn(std::list<TurnTaker>::iterator self,
                               std::unique_lock<std::mutex>& guard) {
  // Clearing `waiting` once granted marks the turn as in use; `runTurns` goes on when the thread
  // waits again or leaves.
  changed_.wait(guard, [&] { return self->granted; });
  self->waiting = false;
}

void VirtualClock::awaitFirstTurn() {
  std::unique_lock guard(lock_);
  // The thread may get here before it is admitted, so it waits for its entry first and for its
  // turn second.
  changed_.wait(guard, [&] { return takerLocked(std::this_thread::get_id()) != takers_.end(); });
  auto self = takerLocked(std::this_thread::get_id());
  waitForTurn(self, guard);
  // A first turn counts as progress, so `runTurns` makes another round for threads it may have
  // made ready.
  self->moved = true;
}

void VirtualClock::leaveTurns() {
  std::lock_guard guard(lock_);
  if (auto self = takerLocked(std::this_thread::get_id()); self != takers_.end()) {
    takers_.erase(self);
  }
  // Wakes `runTurns`, which takes a missing entry as the end of the turn.
  changed_.notify_all();
}

bool VirtualClock::blockTakingTurns(std::list<TurnTaker>::iterator self,
                                    std::unique_lock<std::mutex>& held, Nanoseconds deadline,
                                    const std::function<bool()>& ready) {
  // Hand the turn back, and look again only when the driver hands it over.
  bool lookedInVain = false;
  bool isReady = false;
  while (true) {
    {
      std::lock_guard guard(lock_);
      self->deadline = deadline;
      // Cleared only after a look that found nothing. On the first pass `moved` keeps its value,
      // so work done since the last block still counts as progress.
      if (lookedInVain) self->moved = false;
      self->waiting = true;
      self->granted = false;
      changed_.notify_all();
    }
    // Let go while waiting, so that other threads can change what `ready` looks at. It is taken
    // again only after `lock_` is released, which keeps the lock order.
    held.unlock();
    {
      std::unique_lock guard(lock_);
      waitForTurn(self, guard);
    }
    held.lock();
    isReady = ready();
    if (isReady || uptime() >= deadline) break;
    lookedInVain = true;
  }
  std::lock_guard guard(lock_);
  self->moved = true;
  return isReady;
}

// Gives each waiting thread one turn at a time, round after round, until a round in which none
// moved. If A finds work and B does not, a second round runs; if both then look in vain, it ends
// and answers true.
bool VirtualClock::runTurns() {
  bool anyMoved = false;
  while (true) {
    // Thread ids rather than iterators, because an entry may be erased before its turn comes.
    std::vector<std::thread::id> waiting;
    {
      std::lock_guard guard(lock_);
      for (const TurnTaker& taker : takers_) {
        if (taker.waiting) waiting.push_back(taker.thread);
      }
    }
    bool moved = false;
    for (std::thread::id thread : waiting) {
      std::unique_lock guard(lock_);
      auto taker = takerLocked(thread);
      if (taker == takers_.end() || !taker->waiting) continue;
      taker->granted = true;
      changed_.notify_all();
      // The entry is looked up afresh at each wake, since the thread may have left. A granted
      // thread that has not started yet still has `granted` set, so it is not mistaken for one
      // that has finished.
      changed_.wait(guard, [&] {
        taker = takerLocked(thread);
        return taker == takers_.end() || (taker->waiting && !taker->granted);
      });
      moved = moved || taker == takers_.end() || taker->moved;
    }
    if (!moved) return anyMoved;
    anyMoved = true;
  }
}

// With waiting deadlines of 5, none and 3 it answers 3; without any deadline among the waiting
// threads it answers none.
std::optional<Nanoseconds> VirtualClock::nextTurnDeadline() const {
  std::lock_guard guard(lock_);
  std::optional<Nanoseconds> earliest;
  for (const TurnTaker& taker : takers_) {
    // A thread waiting for work without a deadline (an idle run loop) names no time.
    if (!taker.waiting || taker.deadline == Nanoseconds::max()) continue;
    if (!earliest || taker.deadline < *earliest) earliest = taker.deadline;
  }
  return earliest;
}

bool VirtualClock::idle(const std::shared_ptr<WaitRoom>&, std::unique_lock<std::mutex>& held,
                        Nanoseconds until, const std::function<bool()>& ready) {
  // Nobody else moves time while the driver waits, so the wait itself does.
  held.unlock();
  // Run without `held`, because it waits for sleepers that may need that lock to look again.
  advanceTo(until);
  held.lock();
  return ready();
}

}  // namespace tavilune::platform
