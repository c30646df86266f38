// Builds the More menu each time it opens from the facts of that moment, with
// the rows the permission tier and Destination Mode add, and runs the row
// chosen. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Features/destination_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/next_command.h"
#include "app/Services/settings_store.h"
#include "app/Services/shortcut_key_translator.h"
#include "app/Shortcuts/shortcut_set.h"
#include "kit/Interface/more_menu.h"
#include "platform/menus.h"

namespace tavilune::app {

class MoreMenuController {
 public:
  // What the menu reads and runs, all of it required.
  struct Needs {
    const EnvironmentModel& environment;
    const SettingsStore& settingsStore;
    const ShortcutKeyTranslating& translator;
    NextCommand& next;
    DestinationModel& destinations;
    // The facts of this moment the rows are built from.
    std::function<kit::MoreMenuFacts()> facts;
    // Runs a row's command; `by` is journalled.
    std::function<void(kit::MoreCommand command, const std::string& by)> run;
    std::function<void()> checkPermissions;
    std::function<void()> openSettings;
  };

  explicit MoreMenuController(Needs needs);

  platform::Menu menu();

 private:
  void run(const platform::MenuItem& item);

  Needs needs_;
};

}  // namespace tavilune::app
