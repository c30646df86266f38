// Drawings made once before the first frames, on the picture warm-up's
// thread (`PictureWarmUp::draw`): the shadows, gradients and drawings they
// keep are the first frames' own. A step another thread runs hands what it
// kept to the thread the frames are drawn on, which takes it when it next
// makes a canvas; a step run on that thread keeps it there.
#pragma once

#include <functional>
#include <vector>

namespace tavilune::ui {

class DrawingWarmUp {
 public:
  // The steps that make `drawings`, for the pictures of the calling thread.
  static std::vector<std::function<void()>> steps(std::vector<std::function<void()>> drawings);
  // On the thread the steps were made for: keeps what a warm-up step made
  // on another thread since. Cheap when nothing waits.
  static void adopt();
};

}  // namespace tavilune::ui
