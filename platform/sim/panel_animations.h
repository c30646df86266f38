// The simulated animation groups of our panels: frames and alpha move on
// the desktop's clock, and each group's completion is posted to the main
// queue once its duration has passed, to run on a later turn.
#pragma once

#include <cstdint>

#include "platform/executor.h"
#include "platform/panel_animations.h"

namespace tavilune::platform::sim {

class PanelAnimations final : public platform::PanelAnimations {
 public:
  explicit PanelAnimations(Executor& executor) : executor_(executor) {}

  void run(double seconds, AnimationTiming timing, std::vector<Change> changes,
           std::function<void()> completion = {}) override;

  // Groups run so far, and those of them that took time.
  int64_t groups() const { return groups_; }
  int64_t timedGroups() const { return timedGroups_; }

 private:
  Executor& executor_;
  int64_t groups_ = 0;
  int64_t timedGroups_ = 0;
};

}  // namespace tavilune::platform::sim
