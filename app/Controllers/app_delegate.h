// The application's delegate: builds the composition root when launching
// finishes and the bar's fonts are loaded (`LaunchAfterFonts`), then, a turn
// later, starts the services, the status item and the More menu, answers
// the two distributed requests, and hands over to the quit sequence.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Controllers/app_state.h"
#include "app/Controllers/launch_after_fonts.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/status_item_controller.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/notifications.h"
#include "base/weak_callbacks.h"

namespace tavilune::app {

class AppDelegate final : public platform::Application::Delegate {
 public:
  static constexpr std::string_view journalDumpRequest = "com.tavilune.app.journal.dump";

  struct Needs {
    AppState::Platform platform;
    platform::NotificationCenter& distributed;
    platform::StatusBar& statusBar;
    // A launch in the unseen-windows mode creates the models and starts nothing.
    bool unseenWindows = false;
  };

  explicit AppDelegate(Needs needs);
  ~AppDelegate() override;

  void applicationDidFinishLaunching() override;
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
  bool applicationShouldTerminateAfterLastWindowClosed() override { return false; }
  void applicationWillTerminate() override;

  void handleJournalDumpRequest();
  void handleExistingInstanceActivation();
  // Every step of the launch has run: the shell is up and hears its keys.
  bool launched() const { return launched_; }

  std::unique_ptr<AppState> appState;
  std::unique_ptr<NotifPanelController> notifPanel;
  std::unique_ptr<MoreMenuController> more;
  std::unique_ptr<StatusItemController> statusItem;
  std::vector<std::string> requestsItHears;

 private:
  AppState::Platform modelsPlatform() const;
  void makeModels();
  void startShell();

  Needs needs_;
  std::unique_ptr<LaunchAfterFonts> fontsFirst_;
  // The launch made every model, then ran all its steps; a quit cuts the
  // rest of them.
  bool modelsMade_ = false;
  bool launched_ = false;
  bool quitting_ = false;
  platform::Subscription journalDump_;
  platform::Subscription activation_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
