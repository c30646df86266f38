#include "app/Controllers/screens_wiring.h"

#include "app/Controllers/app_state.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Paper/health_check_opener.h"
#include "base/check.h"
#include "kit/Diagnostics/unseen_windows.h"

namespace tavilune::app {

PaperWiring& ScreensWiring::paper() {
  if (!paper_) {
    firstLaunch_ = makeFirstLaunch();
    AppState& app = app_;
    AppPlatform& platform = app_.platform_;
    SharedServices& shared = *app_.shared_;
    base::WeakCallbacks& callbacks = app_.callbacks_;
    paper_ = std::make_unique<PaperWiring>(
        PaperWiring::Needs{
            .hotKeys = *app_.hotKeys,
            .preferences = *app_.preferences,
            .settingsStore = *app_.settingsStore,
            .shortcutManager = *app_.shortcutManager,
            .translator = shared.translator(),
            .presenter = *app_.notif,
            .forms = *app_.forms,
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
            .putBarBack = callbacks.bind([&app] {
              if (app.shell_.putBarBack) app.shell_.putBarBack();
            }),
            .prepareForTermination = callbacks.bind([&app] { app.prepareForTermination(); }),
            .doors = app_.replacements_.settingsDoors},
        makeHealthCheck());
  }
  return *paper_;
}

PaperSheetWindowController* ScreensWiring::firstLaunchWindow() const {
  return firstLaunch_ ? firstLaunch_->window() : nullptr;
}

std::function<std::optional<int64_t>()> ScreensWiring::unseenWindowsLevel() {
  return app_.callbacks_.bindOr(std::optional<int64_t>(), [&platform = app_.platform_]() -> std::optional<int64_t> {
    if (!platform.unseenWindows) return std::nullopt;
    return kit::UnseenWindows::band(platform.windowServer).level();
  });
}

SheetWindowPlatform ScreensWiring::sheetWindowServices() {
  AppPlatform& platform = app_.platform_;
  return {.windows = platform.ourWindows,
          .application = platform.application,
          .workspace = platform.workspace,
          .appearance = platform.appearance,
          .executor = platform.executor,
          .viewFactory = platform.viewFactory,
          .unseenWindowsLevel = unseenWindowsLevel(),
          .art = app_.shared_->art()};
}

std::unique_ptr<HealthCheckOpener> ScreensWiring::makeHealthCheck() {
  AppState& app = app_;
  SharedServices& shared = *app_.shared_;
  base::WeakCallbacks& callbacks = app_.callbacks_;
  const auto* coordinator = &app_.coordinator;
  return std::make_unique<HealthCheckOpener>(HealthCheckOpener::Needs{
      .window = sheetWindowServices(),
      .live = {.environment = *app_.environment,
               .probe = shared.probe(),
               .store = *app_.store,
               .monitor = *app_.monitor,
               .hotKeys = app_.hotKeys->center(),
               .translator = shared.translator(),
               .tapSwitchedOff = [coordinator] { return *coordinator ? (*coordinator)->tapSwitchedOff() : 0; }},
      .environment = *app_.environment,
      .settings = *app_.settingsStore,
      .hotKeys = app_.hotKeys->center(),
      .screenRecording = callbacks.bindOr(std::optional<bool>(), [&app] { return app.capture->screenRecording(); }),
      .doors = {.checkPermissions = callbacks.bind([&app] { app.paper().openFirstLaunch("reopened", "permissions"); }),
                .openShortcuts = callbacks.bind([&app] { app.paper().openSettings(paper::SettingsPane::shortcuts); }),
                .showReport = callbacks.bind([&app] { app.exportDiagnostics(); })},
      .journal = app_.platform_.journal});
}

std::unique_ptr<FirstLaunchOpener> ScreensWiring::makeFirstLaunch() {
  AppState& app = app_;
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  base::WeakCallbacks& callbacks = app_.callbacks_;
  return std::make_unique<FirstLaunchOpener>(FirstLaunchOpener::Needs{
      .window = sheetWindowServices(),
      .environment = *app_.environment,
      .probe = shared.probe(),
      .store = *app_.store,
      .flow = *app_.flow,
      .session = *app_.session,
      .settings = *app_.settingsStore,
      .preferences = *app_.preferences,
      .notif = *app_.notif,
      .shortcuts = ShortcutEnvironment::system(platform.hotKeys, shared.translator()),
      .translator = shared.translator(),
      .journal = platform.journal,
      .permissions = shared.permissions(),
      .system = platform.system,
      .loginItem = platform.loginItem,
      .dialogs = platform.dialogs,
      .clipboard = {.pasteboard = shared.pasteboard(),
                    .access = shared.pasteboardAccess(),
                    .writer = app_.pasteChain_->writer(),
                    .monitor = *app_.monitor,
                    .journal = platform.journal},
      .openHealthCheck = callbacks.bind([&app] { app.paper().openHealthCheck(); }),
      .screenRecording = callbacks.bindOr(std::optional<bool>(), [&app] { return app.capture->screenRecording(); })});
}

NotifPanelController::Needs ScreensWiring::notifPanelNeeds() {
  AppPlatform& platform = app_.platform_;
  auto* presenter = dynamic_cast<PilePresenterModel*>(app_.notif.get());
  TAVILUNE_CHECK(presenter != nullptr);
  return NotifPanelController::Needs{
      .presenter = *presenter,
      .defaults = platform.defaults,
      .preferences = *app_.preferences,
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
      .pasteboardAccess = app_.shared_->pasteboardAccess(),
      .dataDetector = platform.dataDetector,
      .appearance = platform.appearance,
      .views = *platform.viewFactory,
      .journal = platform.journal,
      .keyboardServiceTakesEscape = app_.callbacks_.bind([&app = app_] { return app.keys_->tapTellsOfKeys(); }),
      .unseenWindows = platform.unseenWindows
                           ? std::optional<kit::UnseenWindows::Band>(kit::UnseenWindows::band(platform.windowServer))
                           : std::nullopt,
  };
}

}  // namespace tavilune::app
