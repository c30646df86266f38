// The application's one permanent presence: the menu-bar item. It shows the
// key glyph, hollow or filled, with the waiting count, a help text for the
// tier, hides or shows itself by the person's preference, and routes clicks:
// the pile, the Flow switch, or the More menu. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Interface/pile_presenter.h"
#include "app/Interface/paper_preferences.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "app/Services/shortcut_key_translator.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/menu_bar_key.h"
#include "platform/menus.h"

namespace tavilune::app {

class StatusItemController {
 public:
  // The models it shows and the menu it opens, all of them required.
  struct Needs {
    PilePresenter& notif;
    FlowModel& flow;
    const PasteFlowStore& store;
    const EnvironmentModel& environment;
    const SettingsStore& settingsStore;
    const PaperPreferences& preferences;
    const ShortcutKeyTranslating& translator;
    platform::Executor& executor;
    kit::Journal& journal;
    MoreMenuController& more;
    platform::StatusBar& statusBar;
  };

  explicit StatusItemController(Needs needs);
  StatusItemController(const StatusItemController&) = delete;
  StatusItemController& operator=(const StatusItemController&) = delete;

  // The menu bar's pixels per point.
  static constexpr double kScale = 2;
  // The key glyph, filled or hollow, as the menu bar's template picture.
  static platform::Image glyph(bool filled, double side, double line);
  // Opens a menu from the item, as a right click opens the More menu.
  void popUp(const platform::Menu& menu);

 private:
  void show(const kit::MenuBarKey& key);
  void clicked();

  Needs needs_;
  std::unique_ptr<platform::StatusItem> statusItem_;
  // Whether the glyph the item shows is the filled one: it is drawn again
  // only when that turns, not with every count the copies and pastes change.
  std::optional<bool> shownFilled_;
  std::vector<platform::Subscription> cancellables_;
};

}  // namespace tavilune::app
