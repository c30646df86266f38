// Recursive lock on a clock-bound wait: an owner thread and a depth.
#include "platform/recursive_mutex.h"

namespace tavilune::platform {

bool RecursiveMutex::tryLockUntil(Nanoseconds deadline) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock held(room_->lock);
  if (!clock_.waitUntil(room_, held, deadline, [&] { return depth_ == 0 || owner_ == self; })) {
    return false;
  }
  owner_ = self;
  ++depth_;
  return true;
}

void RecursiveMutex::unlock() {
  std::lock_guard held(room_->lock);
  if (--depth_ == 0) {
    owner_ = {};
    room_->wake.notify_all();
  }
}

}  // namespace tavilune::platform
