// Changes of our panels' frames and alpha run as one animation group: over
// a duration with a timing curve, or at once in a group of no duration,
// which makes them final even while an earlier animation of the same panel
// is still running. A group's completion runs on the main queue, on a turn
// after its changes ended.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/panels.h"

namespace tavilune::platform {

enum class AnimationTiming { linear, easeOut, easeInEaseOut };

class PanelAnimations {
 public:
  struct Change {
    Panel* panel = nullptr;
    std::optional<Rect> frame{};
    std::optional<double> alpha{};
  };

  virtual ~PanelAnimations() = default;
  virtual void run(double seconds, AnimationTiming timing, std::vector<Change> changes,
                   std::function<void()> completion = {}) = 0;
};

}  // namespace tavilune::platform
