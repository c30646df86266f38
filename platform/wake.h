// The Mac waking from sleep.
#pragma once

#include <functional>

#include "platform/published.h"

namespace tavilune::platform {

class SleepWake {
 public:
  virtual ~SleepWake() = default;
  // Each wake is delivered on the main queue while the subscription lives.
  [[nodiscard]] virtual Subscription observeDidWake(std::function<void()> handler) = 0;
};

}  // namespace tavilune::platform
