// Warms the process's fonts from launch on, so the first bar, pile and
// settings window are drawn as fast as later ones: the warm-up's thread
// loads the fonts the views use, and what it had not loaded when the first
// text took the font map over is loaded in short main-queue turns, a step
// each, until none is left.
#pragma once

#include <functional>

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

  // Runs `then` once on the main queue when this launch's plan is done (soon,
  // when it is done already); never when the plan was done before this launch.
  void whenWarm(std::function<void()> then);

  // The fonts the bar, the pile and the settings windows use.
  static ui::TextWarmUp::Plan plan();

 private:
  void turn();

  platform::Executor& executor_;
  // Whether this launch warmed anything: a plan done before it leaves the rest cold.
  bool warms_ = false;
  std::function<void()> then_;
  platform::Timer turns_;
};

}  // namespace tavilune::app
