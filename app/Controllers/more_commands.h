// The More commands as the menu, the status item and the keys run them,
// showing the Flow, and what the More menu and the status item are given of
// the models. Holds no state of its own. Main thread only.
#pragma once

#include <string>

#include "app/Interface/more_menu_controller.h"
#include "app/Interface/status_item_controller.h"
#include "kit/Interface/more_menu.h"

namespace tavilune::app {

class AppState;

class MoreCommands {
 public:
  explicit MoreCommands(AppState& app) : app_(app) {}
  MoreCommands(const MoreCommands&) = delete;
  MoreCommands& operator=(const MoreCommands&) = delete;

  void run(kit::MoreCommand command, const std::string& by);
  // A command from a key, refused on the bar when the menu would not offer it.
  void runFromKey(kit::MoreCommand command);
  kit::MoreMenuFacts moreMenuFacts() const;
  void showFlow(bool finding);
  // The bar stays shown its reveal time and the pile opens.
  void revealFlow(const std::string& by, bool finding);
  MoreMenuController::Needs moreMenuNeeds();
  StatusItemController::Needs statusItemNeeds(MoreMenuController& more, platform::StatusBar& statusBar);

 private:
  AppState& app_;
};

}  // namespace tavilune::app
