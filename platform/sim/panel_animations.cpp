/*
 * Applies a group's changes panel by panel. With a duration each change starts a motion on the
 * executor's clock; without one it is set outright. The completion, if there is one, is then
 * scheduled on the main queue.
 */
#include "platform/sim/panel_animations.h"

#include <chrono>

#include "platform/sim/panel.h"

namespace tavilune::platform::sim {

void PanelAnimations::run(double seconds, AnimationTiming timing, std::vector<Change> changes,
                          std::function<void()> completion) {
  ++groups_;
  const bool timed = seconds > 0;
  if (timed) ++timedGroups_;
  for (const Change& change : changes) {
    auto* panel = static_cast<Panel*>(change.panel);
    if (!panel) continue;
    if (change.frame) {
      // A group of no duration replaces whatever motion is still running.
      if (timed) {
        panel->animateFrame(*change.frame, executor_.clock(), seconds, timing);
      } else {
        panel->setFrame(*change.frame, true);
      }
    }
    if (change.alpha) {
      if (timed) {
        panel->animateAlpha(*change.alpha, executor_.clock(), seconds, timing);
      } else {
        panel->setAlpha(*change.alpha);
      }
    }
  }
  if (!completion) return;
  auto& main = executor_.main();
  const auto delay = std::chrono::duration_cast<Nanoseconds>(std::chrono::duration<double>(timed ? seconds : 0));
  // When the delay is up the task only posts the completion again, so it runs on a turn after the
  // timer's own. The lambda is mutable so the completion can be moved out of it.
  main.postAfter(delay, [&main, completion = std::move(completion)]() mutable {
    main.post(std::move(completion));
  });
}

}  // namespace tavilune::platform::sim
