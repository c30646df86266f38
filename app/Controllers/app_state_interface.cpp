// What the More menu and the status item are given of the models.
#include "app/Controllers/app_state.h"
#include "app/Paper/paper_sheet_window_controller.h"

#include "app/Interface/pile_presenter_model.h"
#include "base/check.h"

namespace tavilune::app {

// The facts are handed over as a callback and not as values, so the menu can ask for the present
// state whenever it needs it. The two doors reach the sheets through paper(), so asking for these
// needs does not itself create the paper wiring.
MoreMenuController::Needs AppState::moreMenuNeeds() {
  return MoreMenuController::Needs{
      .environment = *environment,
      .settingsStore = *settingsStore,
      .translator = translator_,
      .next = *next,
      .destinations = *destinations,
      .facts = [this] { return moreMenuFacts(); },
      .run = [this](kit::MoreCommand command, const std::string& by) { run(command, by); },
      .checkPermissions = [this] { paper().openFirstLaunch("reopened", "permissions"); },
      .openSettings = [this] { paper().openSettings(std::nullopt); },
  };
}

NotifPanelController::Needs AppState::notifPanelNeeds() {
  // The panel needs the concrete presenter model, while `notif` is held by its interface. A null
  // `notif`, or a presenter of another type, gives a null pointer here and is stopped by the check
  // before it is dereferenced. The view factory is dereferenced below as well, so it must be set
  // on this road.
  auto* presenter = dynamic_cast<PilePresenterModel*>(notif.get());
  TAVILUNE_CHECK(presenter != nullptr);
  return NotifPanelController::Needs{
      .presenter = *presenter,
      .defaults = platform_.defaults,
      .preferences = *preferences,
      .lookAsked = std::nullopt,
      .executor = platform_.executor,
      .windows = platform_.windowServer,
      .animations = platform_.panelAnimations,
      .screens = platform_.screens,
      .mouse = platform_.mouse,
      .workspace = platform_.workspace,
      .menus = platform_.menuPopUps,
      .keys = platform_.keys,
      .drags = platform_.drags,
      .pasteboardAccess = pasteboardAccess_,
      .dataDetector = platform_.dataDetector,
      .appearance = platform_.appearance,
      .views = *platform_.viewFactory,
      .journal = platform_.journal,
      .keyboardServiceTakesEscape = callbacks_.bind([this] { return tapTellsOfKeys(); }),
      .unseenWindows = platform_.unseenWindows
                           ? std::optional<kit::UnseenWindows::Band>(kit::UnseenWindows::band(platform_.windowServer))
                           : std::nullopt,
  };
}

// `more` and the status bar come from the caller, so the More menu's controller has to be made
// before the status item. The rest are the models, which must exist by then.
StatusItemController::Needs AppState::statusItemNeeds(MoreMenuController& more,
                                                      platform::StatusBar& statusBar) {
  return StatusItemController::Needs{
      .notif = *notif,
      .flow = *flow,
      .store = *store,
      .environment = *environment,
      .settingsStore = *settingsStore,
      .preferences = *preferences,
      .translator = translator_,
      .executor = platform_.executor,
      .journal = platform_.journal,
      .more = more,
      .statusBar = statusBar,
  };
}

// Null before the opener itself is made, as well as when the opener has no window; callers need to
// test for it.
PaperSheetWindowController* AppState::firstLaunchWindow() const {
  return firstLaunch ? firstLaunch->window() : nullptr;
}

// Needs the Flow model, so it can be called once makeFlow has run.
void AppState::restoreFlowOnLaunch() { flow->restorePreferenceOnLaunch(); }

}  // namespace tavilune::app
