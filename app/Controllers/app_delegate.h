// The application's delegate: builds the composition root when launching
// finishes, starts the services, the status item and the More menu, answers
// the two distributed requests, and hands over to the quit sequence.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Controllers/app_state.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/status_item_controller.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/notifications.h"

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

  std::unique_ptr<AppState> appState;
  std::unique_ptr<NotifPanelController> notifPanel;
  std::unique_ptr<MoreMenuController> more;
  std::unique_ptr<StatusItemController> statusItem;
  std::vector<std::string> requestsItHears;

 private:
  Needs needs_;
  platform::Subscription journalDump_;
  platform::Subscription activation_;
};

}  // namespace tavilune::app
