// Clock-bound condition wait, taking over the lock the caller already holds.
#include "platform/condition.h"

namespace tavilune::platform {

bool Condition::waitUntil(Nanoseconds deadline, const std::function<bool()>& ready) {
  std::unique_lock held(room_->lock, std::adopt_lock);
  bool result = clock_.waitUntil(room_, held, deadline, ready);
  held.release();
  return result;
}

}  // namespace tavilune::platform
