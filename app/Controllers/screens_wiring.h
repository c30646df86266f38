// The composition root's screens: the paper wiring (settings and the
// application menu) made on first use, the first-launch guide and the
// health check it opens, what their windows and the bar's panels stand on.
// It holds the guide's opener and the paper wiring. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/Interface/notif_panel_controller.h"
#include "app/Paper/first_launch_opener.h"
#include "app/Paper/paper_sheet_window_controller.h"
#include "app/Paper/paper_wiring.h"

namespace tavilune::app {

class AppState;
class HealthCheckOpener;
class PaperSheetWindowController;

class ScreensWiring {
 public:
  explicit ScreensWiring(AppState& app) : app_(app) {}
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
  AppState& app_;
  // The first-launch guide's door; none until the paper wiring is made.
  std::unique_ptr<FirstLaunchOpener> firstLaunch_;
  std::unique_ptr<PaperWiring> paper_;

  std::unique_ptr<HealthCheckOpener> makeHealthCheck();
  std::unique_ptr<FirstLaunchOpener> makeFirstLaunch();
  std::function<std::optional<int64_t>()> unseenWindowsLevel();
  SheetWindowPlatform sheetWindowServices();
};

}  // namespace tavilune::app
