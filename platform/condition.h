// A lock with a condition to wait for, the wait bounded by a deadline on the
// platform clock. Lock it (std::unique_lock works), change the guarded state,
// broadcast; waiters re-check their predicate under the lock.
#pragma once

#include "platform/clock.h"

namespace tavilune::platform {

class Condition {
 public:
  explicit Condition(Clock& clock) : clock_(clock) {}

  void lock() { room_->lock.lock(); }
  void unlock() { room_->lock.unlock(); }
  bool try_lock() { return room_->lock.try_lock(); }

  // With the lock held: waits until `ready()` holds (answers true) or uptime
  // reaches `deadline` (answers false). The lock is released while waiting.
  bool waitUntil(Nanoseconds deadline, const std::function<bool()>& ready);
  // Wakes every waiter to re-check; call after changing the guarded state.
  void broadcast() { room_->wake.notify_all(); }

 private:
  Clock& clock_;
  std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
};

}  // namespace tavilune::platform
