// The holder through which the More menu and the settings command reach the
// settings window.
#pragma once

namespace tavilune::app {

class AppState;

class LegacyWindows {
 public:
  explicit LegacyWindows(AppState& state) : appState(state) {}
  AppState& appState;
};

}  // namespace tavilune::app
