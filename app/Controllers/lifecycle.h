// The composition root's life after it is made: the settings read at launch
// and followed after, the services started and stopped, the quit sequence,
// the journal's state and the diagnostics report, and the unseen-windows
// watch. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/Services/settings_store.h"
#include "kit/Diagnostics/unseen_windows.h"
#include "platform/published.h"

namespace tavilune::app {

class AppState;

class Lifecycle {
 public:
  explicit Lifecycle(AppState& app) : app_(app) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // The shortcut manager and the settings, aligned with the system's login item.
  void makeSettings();
  // Every stored-settings change from now on reaches the models that follow it.
  void observeSettings();
  void startServices();
  void stopServices();
  void prepareForTermination();
  void recordJournalState();
  void exportDiagnostics();
  void watchUnseenWindows();
  const kit::UnseenWindows::Watch* unseenWindows() const { return unseenWindows_.get(); }
  bool servicesStarted() const { return servicesStarted_; }
  bool lastLaunchAtLogin() const { return lastLaunchAtLogin_; }

 private:
  AppState& app_;
  bool servicesStarted_ = false;
  bool lastSessionRecoveryEnabled_ = false;
  bool lastLaunchAtLogin_ = false;
  platform::Subscription shortcutCancellable_;
  std::unique_ptr<kit::UnseenWindows::Watch> unseenWindows_;

  void settingsChanged(const AppSettings& settings);
  std::string pasteboardAccessText();
};

}  // namespace tavilune::app
