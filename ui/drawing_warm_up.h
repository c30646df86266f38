// Drawings made once before the first frames, on the picture warm-up's
// thread (`PictureWarmUp::draw`): the shadows, outlines, gradients and
// drawings they keep are the first frames' own. A step another thread runs
// hands what it kept to the thread the frames are drawn on as bare pixels,
// its pictures destroyed where they were made, so no Cairo object is ever
// used on two threads; that thread makes pictures of its own over them when
// it next makes a canvas. A step run on that thread keeps them there.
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
  // On that thread: lets go of what the steps handed over and of every
  // picture kept for drawing here, so their memory goes back.
  static void letGo();
};

}  // namespace tavilune::ui
