// Counting semaphore on a clock-bound wait.
#include "platform/semaphore.h"

namespace tavilune::platform {

void Semaphore::signal() {
  std::lock_guard held(room_->lock);
  ++count_;
  // Every sleeper wakes, but one signal lets one through: each rechecks the count under the lock
  // before taking from it.
  room_->wake.notify_all();
}

bool Semaphore::waitUntil(Nanoseconds deadline) {
  std::unique_lock held(room_->lock);
  if (!clock_.waitUntil(room_, held, deadline, [&] { return count_ > 0; })) return false;
  --count_;
  return true;
}

}  // namespace tavilune::platform
