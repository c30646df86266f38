// Readies the open pile's first frame while the Flow is on, and gives its
// picture memory back when the Flow ends: when the Flow comes on it draws the
// pile's shadows ahead, at the scale of the display in use, on the picture
// warm-up's thread, so the first frame blurs none of them; when the Flow
// ends, the free pictures its frames left in the pool go back to the system.
// Nothing is held for a pile the person may never open before a Flow begins.
#pragma once

#include <functional>
#include <vector>

#include "platform/executor.h"
#include "platform/published.h"
#include "platform/screens.h"

namespace tavilune::app {

class PictureWarmer {
 public:
  struct Needs {
    platform::Executor& executor;
    const platform::Screens& screens;
    // Whether the Flow is on: now, then at each change.
    platform::Stream<bool> flowIsOn;
  };
  explicit PictureWarmer(Needs needs);

  // The scale of the display the bar stands on: the main one, else the
  // first; 2 when none is known.
  static double scaleOf(const platform::Screens& screens);

  // Draws the shadows of a pile open over a full stack of copies, at each
  // of `scales`, in either appearance, as the shadow window draws them.
  static std::vector<std::function<void()>> drawings(const std::vector<double>& scales);

 private:
  void flowIs(bool on);

  platform::Executor& executor_;
  const platform::Screens& screens_;
  bool on_ = false;
  platform::Subscription watch_;
};

}  // namespace tavilune::app
