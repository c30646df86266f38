// Drawings made once before the first frames, as steps of the launch's
// text warm-up: the shadows, gradients and drawings they keep are the first
// frames' own. A step the warm-up's thread runs hands what it kept to the
// thread the frames are drawn on, which takes it when it next makes a
// canvas; a step run on that thread keeps it there.
#pragma once

#include <functional>
#include <vector>

namespace tavilune::ui {

class DrawingWarmUp {
 public:
  // The steps that make `drawings`, for the pictures of the calling thread.
  // A drawing may draw text: it runs while the font map is the warm-up's.
  static std::vector<std::function<void()>> steps(std::vector<std::function<void()>> drawings);
  // On the thread the steps were made for: keeps what a warm-up step made
  // on another thread since. Cheap when nothing waits.
  static void adopt();
};

}  // namespace tavilune::ui
