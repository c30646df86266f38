// Warms the process's fonts from launch on, so the first bar, pile and
// settings window are drawn as fast as later ones: the warm-up's thread
// loads the fonts the views use, and what it had not loaded when the first
// text took the font map over is loaded in short main-queue turns, a step
// each, until none is left.
#pragma once

#include "platform/executor.h"
#include "ui/text_warm_up.h"

namespace tavilune::app {

class TextWarmer {
 public:
  struct Needs {
    platform::Executor& executor;
  };
  explicit TextWarmer(Needs needs);
  ~TextWarmer();
  TextWarmer(const TextWarmer&) = delete;
  TextWarmer& operator=(const TextWarmer&) = delete;

  // Whether a launch that warms its fonts lives: what else warms ahead
  // follows it, not a warm-up another launch of the process began.
  static bool anyLive();

  // The fonts the bar, the pile and the settings windows use.
  static ui::TextWarmUp::Plan plan();

 private:
  void turn();

  platform::Timer turns_;
};

}  // namespace tavilune::app
