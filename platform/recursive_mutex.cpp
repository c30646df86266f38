// Recursive lock on a clock-bound wait: an owner (thread and serial queue)
// and a depth.
#include "platform/recursive_mutex.h"

#include "base/idle_path.h"

namespace tavilune::platform {
TAVILUNE_IDLE_PATH bool RecursiveMutex::tryLockUntil(Nanoseconds deadline) {
  const std::thread::id self = std::this_thread::get_id();
  const Queue* queue = Executor::currentSerialQueue();
  std::unique_lock held(room_->lock);
  auto takeable = [&] { return depth_ == 0 || (owner_ == self && ownerQueue_ == queue); };
  // Most takes find it free: they ask the clock nothing.
  if (!takeable()) {
    ++waiting_;
    const bool taken = clock_.waitUntil(room_, held, deadline, takeable);
    --waiting_;
    if (!taken) return false;
  }
  owner_ = self;
  ownerQueue_ = queue;
  ++depth_;
  return true;
}

TAVILUNE_IDLE_PATH void RecursiveMutex::unlock() {
  std::lock_guard held(room_->lock);
  if (--depth_ == 0) {
    owner_ = {};
    ownerQueue_ = nullptr;
    if (waiting_ != 0) room_->wake.notify_all();
  }
}

}  // namespace tavilune::platform
