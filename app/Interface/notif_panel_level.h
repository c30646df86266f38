// The level of one of the bar's panels: the level its owner asked for, kept
// as asked, and the level the window is given, which the unseen-windows mode
// lowers into its band at the bottom of the window stack.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/Diagnostics/unseen_windows.h"
#include "platform/panels.h"

namespace tavilune::app {

class NotifPanelLevel {
 public:
  // `unseen` is the mode's band while the mode is on, none while it is off;
  // the window is given `asked` at once.
  NotifPanelLevel(platform::Panel& window, std::optional<kit::UnseenWindows::Band> unseen, int64_t asked);

  // Keeps `level` as asked and gives the window what the mode makes of it.
  void set(int64_t level);
  int64_t askedLevel() const { return asked_; }
  // The window's own level: the lowered one under the mode.
  int64_t level() const { return window_->level(); }

 private:
  platform::Panel* window_;
  std::optional<kit::UnseenWindows::Band> unseen_;
  int64_t asked_ = 0;
};

}  // namespace tavilune::app
