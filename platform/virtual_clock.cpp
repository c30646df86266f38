// Moving virtual time wakes every sleeper and waits until each has looked at
// the new time, so a test that advances sees a settled world afterwards.
#include "platform/virtual_clock.h"

#include <vector>

namespace tavilune::platform {

VirtualClock::VirtualClock(double wallStart) : wallStart_(wallStart) {}

void VirtualClock::advanceTo(Nanoseconds when) {
  std::vector<std::shared_ptr<WaitRoom>> rooms;
  {
    std::lock_guard guard(lock_);
    if (when.count() <= now_.load()) return;
    now_.store(when.count());
    ++step_;
    for (const Sleeper& sleeper : sleepers_) rooms.push_back(sleeper.room);
  }
  for (const auto& room : rooms) {
    std::lock_guard guard(room->lock);
    room->wake.notify_all();
  }
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return settledLocked() == sleepers_.size(); });
}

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

void VirtualClock::block(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                         Nanoseconds deadline, const std::function<bool()>& ready) {
  std::list<Sleeper>::iterator self;
  {
    std::lock_guard guard(lock_);
    self = sleepers_.insert(sleepers_.end(), Sleeper{.room = room, .seen = 0});
  }
  while (true) {
    std::uint64_t step = 0;
    {
      std::lock_guard guard(lock_);
      step = step_;
    }
    // The time read below is at least the time of `step`, so claiming to have
    // seen `step` is honest.
    if (ready() || uptime() >= deadline) break;
    {
      std::lock_guard guard(lock_);
      self->seen = step;
      changed_.notify_all();
    }
    room->wake.wait(held);
  }
  std::lock_guard guard(lock_);
  sleepers_.erase(self);
  changed_.notify_all();
}

void VirtualClock::idle(const std::shared_ptr<WaitRoom>&, std::unique_lock<std::mutex>& held,
                        Nanoseconds until, const std::function<bool()>&) {
  // Nobody else moves time while the driver waits, so the wait itself does.
  held.unlock();
  advanceTo(until);
  held.lock();
}

}  // namespace tavilune::platform
