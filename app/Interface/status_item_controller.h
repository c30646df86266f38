// The application's one permanent presence: the menu-bar item. It shows the
// key glyph, hollow or filled, with the waiting count, a help text for the
// tier, hides or shows itself by the person's preference, and routes clicks:
// the pile, the Flow switch, or the More menu. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/Controllers/app_state.h"
#include "app/Interface/more_menu_controller.h"
#include "kit/Interface/menu_bar_key.h"
#include "platform/menus.h"

namespace tavilune::app {

class StatusItemController {
 public:
  struct Needs {
    AppState* appState = nullptr;
    MoreMenuController* more = nullptr;
    platform::StatusBar* statusBar = nullptr;
  };

  explicit StatusItemController(Needs needs);
  StatusItemController(const StatusItemController&) = delete;
  StatusItemController& operator=(const StatusItemController&) = delete;

  // The menu bar's pixels per point.
  static constexpr double kScale = 2;
  // The key glyph, filled or hollow, as the menu bar's template picture.
  static platform::Image glyph(bool filled, double side, double line);

 private:
  void show(const kit::MenuBarKey& key);
  void clicked();

  AppState& appState_;
  MoreMenuController& more_;
  platform::StatusBar& statusBar_;
  std::unique_ptr<platform::StatusItem> statusItem_;
  std::vector<platform::Subscription> cancellables_;
};

}  // namespace tavilune::app
