// Prepares, from launch on, the picture memory the first open pile and the
// first settings window draw into, so neither waits for the system to
// hand it its window-sized pictures a page at a time, and the open pile's
// shadows, so its first frame blurs none of them.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/screens.h"

namespace tavilune::app {

class PictureWarmer {
 public:
  // Begins preparing the pictures for the largest display now attached.
  static void begin(const platform::Screens& screens);

  // The bytes of the first pile's two windows and the settings window on
  // `display`: each window at most its visible frame, at its scale.
  static std::size_t bytesFor(const platform::Display& display);

  // Draws the shadows of a pile open over a full stack of copies, at each
  // of `scales`, in either appearance, as the shadow window draws them:
  // steps for the launch's warm-up (`ui::DrawingWarmUp`).
  static std::vector<std::function<void()>> drawings(const std::vector<double>& scales);

  // Never more than this is held ahead of its drawing.
  static constexpr std::size_t kMostBytes = std::size_t{64} << 20;
};

}  // namespace tavilune::app
