// What the paper windows share: fitting a window's height to its content
// with the top edge kept, and giving the front back, when the window
// closes, to the application that had it before the window was shown.
#pragma once

#include <optional>

#include "platform/application.h"
#include "platform/our_windows.h"
#include "platform/workspace.h"
#include "ui/window_host.h"

namespace tavilune::app {

struct WindowFit {
  double width = 0;
  // The proposal the content answers its height to.
  static constexpr double measuringHeight = 20000;
  // Heights up to this are a content that has not laid out yet.
  static constexpr double smallestHeight = 1;
  // Changes up to this in width and height leave the window where it is.
  static constexpr double threshold = 0.5;

  // Fits `window` to what `host` shows plus `chrome` points above it; the
  // move is animated when asked, the window is shown and motion is not
  // reduced. Answers whether the frame was set.
  bool apply(platform::TitledWindow& window, const ui::WindowHost& host, double chrome, bool animated,
             bool reduceMotion) const;
  // The same for a content measured already (`fitted`, its answer to the
  // measuring proposal), as before its first layout.
  bool apply(platform::TitledWindow& window, ui::Size fitted, double chrome, bool animated, bool reduceMotion) const;
};

class FrontKeeper {
 public:
  FrontKeeper(platform::Application& application, platform::Workspace& workspace, platform::OurWindows& windows)
      : application_(application), workspace_(workspace), windows_(windows) {}
  // Before showing: the front application, when it is another one and we are not active.
  void remember();
  // After `closing` closed: the front goes back, unless another of our
  // ordinary windows stays; we deactivate when that application is gone.
  void giveBack(const platform::TitledWindow* closing);
  const std::optional<platform::RunningApplication>& previous() const { return previous_; }

 private:
  platform::Application& application_;
  platform::Workspace& workspace_;
  platform::OurWindows& windows_;
  std::optional<platform::RunningApplication> previous_;
};

}  // namespace tavilune::app
