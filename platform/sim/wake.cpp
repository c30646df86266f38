/*
 * Holds wake handlers weakly, so each lives through its subscription; a wake posts one task per
 * handler to the main queue, and the task calls it only if it still exists then.
 */
#include "platform/sim/wake.h"

namespace tavilune::platform::sim {

Subscription SleepWake::observeDidWake(std::function<void()> handler) {
  auto shared = std::make_shared<std::function<void()>>(std::move(handler));
  std::lock_guard guard(lock_);
  observers_.push_back(shared);
  return Subscription([shared]() mutable { shared.reset(); });
}

void SleepWake::wake() {
  std::vector<std::weak_ptr<std::function<void()>>> observers;
  {
    std::lock_guard guard(lock_);
    observers = observers_;
  }
  for (auto& weak : observers) {
    executor_.main().post([weak] {
      if (auto observer = weak.lock()) (*observer)();
    });
  }
}

}  // namespace tavilune::platform::sim
