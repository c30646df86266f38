// The simulated sleep and wake of the Mac.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/executor.h"
#include "platform/wake.h"

namespace tavilune::platform::sim {

class SleepWake final : public platform::SleepWake {
 public:
  explicit SleepWake(Executor& executor) : executor_(executor) {}
  [[nodiscard]] Subscription observeDidWake(std::function<void()> handler) override;
  // The Mac wakes: observers hear of it on the main queue.
  void wake();

 private:
  Executor& executor_;
  std::mutex lock_;
  std::vector<std::weak_ptr<std::function<void()>>> observers_;
};

}  // namespace tavilune::platform::sim
