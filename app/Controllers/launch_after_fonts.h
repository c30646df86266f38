// Holds the launch's first texts until the font warm-up has loaded the fonts
// they use, so the main thread never pays a font's cold load: the launch's
// work runs in a main-queue turn of its own once the fonts are loaded, or
// once a cap has passed, so a stuck warm-up never leaves the bar unshown.
// The main thread never waits for the warm-up: it looks between its turns.
#pragma once

#include <chrono>
#include <functional>

#include "platform/executor.h"

namespace tavilune::app {

class LaunchAfterFonts {
 public:
  struct Needs {
    platform::Executor& executor;
    // Whether the fonts the launch's first texts use are loaded; cheap, and
    // asked on the main thread.
    std::function<bool()> fontsLoaded;
    // How long the launch waits for them at most.
    platform::Nanoseconds cap;
  };
  // How often the main thread looks whether the fonts are loaded.
  static constexpr auto lookInterval = std::chrono::milliseconds(2);

  // Runs `then` once, in a main-queue turn of its own: the first turn, when
  // the fonts are loaded already; else the first look that finds them
  // loaded, or the one at the cap. Never once this is gone.
  LaunchAfterFonts(Needs needs, std::function<void()> then);
  LaunchAfterFonts(const LaunchAfterFonts&) = delete;
  LaunchAfterFonts& operator=(const LaunchAfterFonts&) = delete;

 private:
  void look();

  Needs needs_;
  std::function<void()> then_;
  platform::Nanoseconds until_;
  platform::Timer firstLook_;
  platform::Timer looks_;
};

}  // namespace tavilune::app
