// Builds the More menu each time it opens from the facts of that moment, with
// the rows the permission tier and Destination Mode add, and runs the row
// chosen. Main thread only.
#pragma once

#include "app/Controllers/app_state.h"
#include "app/Shortcuts/shortcut_set.h"
#include "platform/menus.h"

namespace tavilune::app {

class MoreMenuController {
 public:
  explicit MoreMenuController(AppState& appState) : appState_(appState) {}

  platform::Menu menu();

 private:
  void run(const platform::MenuItem& item);

  AppState& appState_;
};

}  // namespace tavilune::app
