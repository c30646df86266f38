// What the shortcut recorder's key catcher needs of the desktop around its
// window: whether the window takes keys now, the signals that end a
// recording, the next turn of the main queue and the beep. The window that
// hosts the settings screen puts them in the environment.
#pragma once

#include <functional>

#include "platform/published.h"
#include "platform/view.h"
#include "ui/environment.h"

namespace tavilune::paper {

struct RecorderSignals {
  // The window is the key window of the active application.
  std::function<bool(const platform::Window&)> takesKeys;
  // Calls `ended` when the window resigns key or closes, or the application
  // resigns active, while the subscription lives.
  std::function<platform::Subscription(const platform::Window&, std::function<void()> ended)> observeEnd;
  // Runs `work` on the next turn of the main queue.
  std::function<void(std::function<void()> work)> nextTurn;
  std::function<void()> beep;
  // One desktop's services: set once per window, never compared.
  friend bool operator==(const RecorderSignals&, const RecorderSignals&) { return true; }
};

struct RecorderSignalsKey {
  using Value = RecorderSignals;
  // Without a desktop: a key window takes keys, nothing ends a recording by
  // itself, work runs at once and the beep is silent.
  static Value defaultValue() {
    return {[](const platform::Window& w) { return w.isKey(); },
            [](const platform::Window&, std::function<void()>) { return platform::Subscription(); },
            [](std::function<void()> work) { work(); }, [] {}};
  }
};

}  // namespace tavilune::paper
