// How a pane asks the person a yes-or-no question: the window that shows
// the pane puts the asking in the environment (an alert, as a sheet on the
// window when it is shown); the answer comes once, now or later.
#pragma once

#include <functional>
#include <string>

#include "ui/environment.h"

namespace tavilune::paper {

struct PaneQuestion {
  std::string title;
  std::string message;
  std::string yes;  // the first button; "Cancel" is the second
  bool destructive = false;
  friend bool operator==(const PaneQuestion&, const PaneQuestion&) = default;
};

struct PaneAlerts {
  std::function<void(const PaneQuestion&, std::function<void(bool)> answer)> ask;
  friend bool operator==(const PaneAlerts&, const PaneAlerts&) { return true; }
};

struct PaneAlertsKey {
  using Value = PaneAlerts;
  // Without a window to ask in, nothing is confirmed.
  static Value defaultValue() {
    return {[](const PaneQuestion&, std::function<void(bool)> answer) { answer(false); }};
  }
};

}  // namespace tavilune::paper
