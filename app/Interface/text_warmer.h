// Warms the process's fonts from launch on, so the first bar, pile and
// settings window are drawn as fast as later ones: the warm-up's thread
// loads the fonts the views use; once a text has taken the font map over,
// each short main-queue turn of the warmer hands it back, so the thread
// goes on where it stood. No font is loaded in a turn of the warmer's own.
// Glyphs are drawn ahead only at the scales of the displays connected at
// launch: each scale keeps a cache of its own for the process's life.
#pragma once

#include <functional>
#include <vector>

#include "platform/executor.h"
#include "platform/screens.h"
#include "ui/text_warm_up.h"

namespace tavilune::app {

class TextWarmer {
 public:
  struct Needs {
    platform::Executor& executor;
    const platform::Screens& screens;
  };
  explicit TextWarmer(Needs needs);
  ~TextWarmer();
  TextWarmer(const TextWarmer&) = delete;
  TextWarmer& operator=(const TextWarmer&) = delete;

  // Runs `then` once on the main queue when this launch's warm-up has done
  // its whole plan (soon, when it has already); never when there was none
  // this launch.
  void whenWarm(std::function<void()> then);

  // Begins the process's warm-up for the displays connected now, unless one
  // began before; the launch calls it first, before it waits for the bar's
  // fonts (`TextWarmUp::leadLoaded`).
  static void begin(const platform::Screens& screens);
  // The fonts the bar, the pile and the settings windows use, their glyphs
  // drawn at `scales`; the bar's, which the launch's first texts use, lead.
  static ui::TextWarmUp::Plan plan(std::vector<double> scales);
  // The scales of the displays connected now, each once; 1 and 2 when none
  // is known.
  static std::vector<double> scalesIn(const platform::Screens& screens);

 private:
  void turn();

  platform::Executor& executor_;
  // Whether this launch warmed anything: a warm-up before it leaves the rest cold.
  bool warms_ = false;
  std::function<void()> then_;
  platform::Timer turns_;
};

}  // namespace tavilune::app
