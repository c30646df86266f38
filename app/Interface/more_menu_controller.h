// Builds the More menu each time it opens from the facts of that moment, with
// the rows the permission tier and Destination Mode add, and runs the row
// chosen. Main thread only.
#pragma once

#include "app/Controllers/app_state.h"
#include "app/Paper/shortcut_set.h"
#include "app/Interface/legacy_windows.h"
#include "platform/menus.h"

namespace tavilune::app {

class MoreMenuController {
 public:
  MoreMenuController(AppState& appState, LegacyWindows& windows)
      : appState_(appState), windows_(windows) {}

  platform::Menu menu();

 private:
  void run(const platform::MenuItem& item);

  AppState& appState_;
  [[maybe_unused]] LegacyWindows& windows_;
};

}  // namespace tavilune::app
