/*
 * Makes the settings wiring, the first-launch opener and the health check on demand, and gathers
 * what their windows and the bar's panel controller need. paper() is the way in: it builds the
 * guide's opener, then the wiring together with the health check, and later calls return the same
 * object. Callbacks handed out here lead back into paper(), so the guide can open the health check
 * and the health check can open the guide or the shortcuts pane. The needs are references to the
 * root's slots, so a slot must be filled before a function that dereferences it runs.
 */
#include "app/Controllers/screens_wiring.h"

#include "app/Controllers/paste_chain.h"
#include "app/Controllers/shared_services.h"
#include "app/Features/capture_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/remembered_forms.h"
#include "app/Features/session_persister.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/Interface/paper_preferences.h"
#include "app/Interface/text_warmer.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Paper/health_check_opener.h"
#include "base/check.h"
#include "kit/Diagnostics/unseen_windows.h"

namespace tavilune::app {

PaperWiring& ScreensWiring::paper() {
  // paper_ stays null until this whole block is done. The callbacks made inside it that call
  // paper() must therefore run later, not during construction, or they would enter this block a
  // second time.
  if (!paper_) {
    // Made before the wiring, whose needs dereference it a few lines down.
    firstLaunch_ = makeFirstLaunch();
    AppPlatform& platform = needs_.platform;
    SharedServices& shared = needs_.shared;
    base::WeakCallbacks& callbacks = needs_.callbacks;
    paper_ = std::make_unique<PaperWiring>(
        PaperWiring::Needs{
            .hotKeys = *needs_.hotKeys,
            .preferences = *needs_.preferences,
            .settingsStore = *needs_.settingsStore,
            .shortcutManager = *needs_.shortcutManager,
            .translator = shared.translator(),
            .presenter = *needs_.notif,
            .forms = *needs_.forms,
            .firstLaunch = *firstLaunch_,
            .journal = platform.journal,
            .tier = shared.tier(),
            .window = sheetWindowServices(),
            .screens = platform.screens,
            .dialogs = platform.dialogs,
            .icons = platform.icons,
            .files = platform.files,
            .systemHotKeys = platform.hotKeys,
            .openAtLoginIsOn = callbacks.bindOr(false, [&shared] { return shared.loginManager().isEnabled(); }),
            .putBarBack = callbacks.bind([this] { hooks_.putBarBack(); }),
            .prepareForTermination = callbacks.bind([this] { hooks_.prepareForTermination(); }),
            .doors = needs_.replacements.settingsDoors,
            .whenFontsWarm = shared.textWarmer() == nullptr
                                 ? std::function<void(std::function<void()>)>()
                                 : [&shared](std::function<void()> then) {
                                     // This closure is handed over only if a warmer exists.
                                     // SharedServices sets the warmer in its constructor and keeps
                                     // it, so the pointer needs no second test here. Without a
                                     // warmer the wiring gets an empty function, which it can test
                                     // for.
                                     shared.textWarmer()->whenWarm(std::move(then));
                                   }},
        makeHealthCheck());
  }
  return *paper_;
}

// Looks without creating: it does not go through paper(), so asking for the window never builds
// the wiring as a side effect.
PaperSheetWindowController* ScreensWiring::firstLaunchWindow() const {
  return firstLaunch_ ? firstLaunch_->window() : nullptr;
}

// The level is worked out at each call, not when the window services are put together. An empty
// answer has two causes, the mode being off or the root being gone, and the caller cannot tell
// them apart.
std::function<std::optional<int64_t>()> ScreensWiring::unseenWindowsLevel() {
  return needs_.callbacks.bindOr(std::optional<int64_t>(), [&platform = needs_.platform]() -> std::optional<int64_t> {
    if (!platform.unseenWindows) return std::nullopt;
    return kit::UnseenWindows::band(platform.windowServer).level();
  });
}

// Called once each for the wiring, the health check and the guide, so each holds its own bundle
// with its own level callback over the same platform.
SheetWindowPlatform ScreensWiring::sheetWindowServices() {
  AppPlatform& platform = needs_.platform;
  return {.windows = platform.ourWindows,
          .application = platform.application,
          .workspace = platform.workspace,
          .appearance = platform.appearance,
          .executor = platform.executor,
          .viewFactory = platform.viewFactory,
          .unseenWindowsLevel = unseenWindowsLevel(),
          .art = needs_.shared.art()};
}

std::unique_ptr<HealthCheckOpener> ScreensWiring::makeHealthCheck() {
  SharedServices& shared = needs_.shared;
  base::WeakCallbacks& callbacks = needs_.callbacks;
  // The address of the root's slot, not of the coordinator in it. The closure below looks into the
  // slot at each call, so it follows a coordinator made after the health check and answers 0 while
  // the slot is empty. The slot must live as long as that closure.
  const auto* coordinator = &needs_.coordinator;
  return std::make_unique<HealthCheckOpener>(HealthCheckOpener::Needs{
      .window = sheetWindowServices(),
      .live = {.environment = *needs_.environment,
               .probe = shared.probe(),
               .store = *needs_.store,
               .monitor = *needs_.monitor,
               .hotKeys = needs_.hotKeys->center(),
               .translator = shared.translator(),
               .tapSwitchedOff = [coordinator] { return *coordinator ? (*coordinator)->tapSwitchedOff() : 0; }},
      .environment = *needs_.environment,
      .settings = *needs_.settingsStore,
      .hotKeys = needs_.hotKeys->center(),
      .screenRecording = callbacks.bindOr(std::optional<bool>(), [this] { return needs_.capture->screenRecording(); }),
      .doors = {.checkPermissions = callbacks.bind([this] { paper().openFirstLaunch("reopened", "permissions"); }),
                .openShortcuts = callbacks.bind([this] { paper().openSettings(paper::SettingsPane::shortcuts); }),
                .showReport = callbacks.bind([this] { hooks_.exportDiagnostics(); })},
      .journal = needs_.platform.journal});
}

// Runs from paper() before paper_ is set. Its health check callback asks paper() again when it is
// invoked, by which time the finished wiring is returned. The paste chain must already exist,
// since its writer is taken here, at construction.
std::unique_ptr<FirstLaunchOpener> ScreensWiring::makeFirstLaunch() {
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  base::WeakCallbacks& callbacks = needs_.callbacks;
  return std::make_unique<FirstLaunchOpener>(FirstLaunchOpener::Needs{
      .window = sheetWindowServices(),
      .environment = *needs_.environment,
      .probe = shared.probe(),
      .store = *needs_.store,
      .flow = *needs_.flow,
      .session = *needs_.session,
      .settings = *needs_.settingsStore,
      .preferences = *needs_.preferences,
      .notif = *needs_.notif,
      .shortcuts = ShortcutEnvironment::system(platform.hotKeys, shared.translator()),
      .translator = shared.translator(),
      .journal = platform.journal,
      .permissions = shared.permissions(),
      .system = platform.system,
      .loginItem = platform.loginItem,
      .dialogs = platform.dialogs,
      .clipboard = {.pasteboard = shared.pasteboard(),
                    .access = shared.pasteboardAccess(),
                    .writer = needs_.pasteChain->writer(),
                    .monitor = *needs_.monitor,
                    .journal = platform.journal},
      .openHealthCheck = callbacks.bind([this] { paper().openHealthCheck(); }),
      .screenRecording = callbacks.bindOr(std::optional<bool>(), [this] { return needs_.capture->screenRecording(); })});
}

NotifPanelController::Needs ScreensWiring::notifPanelNeeds() {
  AppPlatform& platform = needs_.platform;
  // The slot holds the base presenter type, while the panel needs the concrete model. The cast
  // gives null both for an empty slot and for another kind of presenter, so the one check below
  // covers both cases before the dereference.
  auto* presenter = dynamic_cast<PilePresenterModel*>(needs_.notif.get());
  TAVILUNE_CHECK(presenter != nullptr);
  // The unseen-windows band is read once, here, and stays fixed for the panel controller, unlike
  // the sheet windows' level, which is asked for at each call.
  return NotifPanelController::Needs{
      .presenter = *presenter,
      .defaults = platform.defaults,
      .preferences = *needs_.preferences,
      .lookAsked = std::nullopt,
      .executor = platform.executor,
      .windows = platform.windowServer,
      .animations = platform.panelAnimations,
      .screens = platform.screens,
      .mouse = platform.mouse,
      .workspace = platform.workspace,
      .menus = platform.menuPopUps,
      .keys = platform.keys,
      .drags = platform.drags,
      .pasteboardAccess = needs_.shared.pasteboardAccess(),
      .dataDetector = platform.dataDetector,
      .appearance = platform.appearance,
      .views = *platform.viewFactory,
      .journal = platform.journal,
      .keyboardServiceTakesEscape = needs_.callbacks.bind([this] { return hooks_.tapTellsOfKeys(); }),
      .unseenWindows = platform.unseenWindows
                           ? std::optional<kit::UnseenWindows::Band>(kit::UnseenWindows::band(platform.windowServer))
                           : std::nullopt,
  };
}

}  // namespace tavilune::app
