// The composition root's screens: the paper wiring (settings and the
// application menu) made on first use, the first-launch guide and the
// health check it opens, what their windows and the bar's panels stand on.
// It writes only the fields it makes, the guide's opener and the paper
// wiring; it reads the models through the root's slots and calls back
// through its hooks. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/Controllers/app_platform.h"
#include "app/Controllers/app_replacements.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Paper/first_launch_opener.h"
#include "app/Paper/paper_sheet_window_controller.h"
#include "app/Paper/paper_wiring.h"
#include "base/weak_callbacks.h"

namespace tavilune::app {

class CaptureModel;
class ClipboardMonitor;
class EnvironmentModel;
class FlowModel;
class GlobalShortcutManager;
class HealthCheckOpener;
class HotKeyWiring;
class PaperPreferences;
class PaperSheetWindowController;
class PasteChain;
class PasteCoordinator;
class PasteFlowStore;
class PilePresenter;
class RememberedForms;
class SessionPersister;
class SettingsStore;
class SharedServices;

class ScreensWiring {
 public:
  // The models are made after this unit: it reads them through the root's slots.
  struct Needs {
    AppPlatform& platform;
    const AppReplacements& replacements;
    SharedServices& shared;
    // The root's guard: what the screens are handed does nothing once the root is gone.
    base::WeakCallbacks& callbacks;
    const std::unique_ptr<PasteChain>& pasteChain;
    const std::unique_ptr<PasteFlowStore>& store;
    const std::shared_ptr<ClipboardMonitor>& monitor;
    const std::unique_ptr<SettingsStore>& settingsStore;
    const std::unique_ptr<GlobalShortcutManager>& shortcutManager;
    const std::unique_ptr<EnvironmentModel>& environment;
    const std::unique_ptr<CaptureModel>& capture;
    const std::unique_ptr<FlowModel>& flow;
    const std::unique_ptr<RememberedForms>& forms;
    const std::unique_ptr<PilePresenter>& notif;
    const std::unique_ptr<SessionPersister>& session;
    const std::unique_ptr<PaperPreferences>& preferences;
    const std::unique_ptr<HotKeyWiring>& hotKeys;
    const std::shared_ptr<PasteCoordinator>& coordinator;
  };
  // What the root and the other units do for the screens.
  struct Hooks {
    // The shell's putting the bar back, when the shell is connected.
    std::function<void()> putBarBack;
    std::function<void()> prepareForTermination;
    std::function<void()> exportDiagnostics;
    std::function<bool()> tapTellsOfKeys;
  };

  ScreensWiring(Needs needs, Hooks hooks) : needs_(needs), hooks_(std::move(hooks)) {}
  ScreensWiring(const ScreensWiring&) = delete;
  ScreensWiring& operator=(const ScreensWiring&) = delete;

  // Created on first use, with the guide's opener and the health check.
  PaperWiring& paper();
  // None until the paper wiring made it.
  FirstLaunchOpener* firstLaunch() const { return firstLaunch_.get(); }
  // The first-launch guide's window, none before the guide was opened.
  PaperSheetWindowController* firstLaunchWindow() const;
  // What the bar's panel controller stands on; the presenter is the bar's.
  NotifPanelController::Needs notifPanelNeeds();

 private:
  Needs needs_;
  Hooks hooks_;
  // The first-launch guide's door; none until the paper wiring is made.
  std::unique_ptr<FirstLaunchOpener> firstLaunch_;
  std::unique_ptr<PaperWiring> paper_;

  std::unique_ptr<HealthCheckOpener> makeHealthCheck();
  std::unique_ptr<FirstLaunchOpener> makeFirstLaunch();
  std::function<std::optional<int64_t>()> unseenWindowsLevel();
  SheetWindowPlatform sheetWindowServices();
};

}  // namespace tavilune::app
