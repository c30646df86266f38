// The composition root's life after it is made: the settings read at launch
// and followed after, the services started and stopped, the quit sequence,
// the journal's state and the diagnostics report, and the unseen-windows
// watch. It writes only the fields it makes, the shortcut manager and the
// settings store; it reads the other models through the root's slots, and
// its subscriptions are kept by the root. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/Controllers/app_platform.h"
#include "app/Services/settings_store.h"
#include "kit/Diagnostics/unseen_windows.h"
#include "platform/published.h"

namespace tavilune::app {

class CaptureModel;
class ClipboardMonitor;
class DestinationModel;
class EnvironmentModel;
class Feedback;
class FillForwardModel;
class FirstLaunchOpener;
class FlowModel;
class FlowSessionStore;
class GlobalShortcutManager;
class HotKeyWiring;
class PasteCoordinator;
class PasteFlowStore;
class SessionPersister;
class SharedServices;
class ThenTabModel;

class Lifecycle {
 public:
  static constexpr std::string_view journalFile = "Tavilune/journal.jsonl";
  static constexpr double unseenWindowsEverySeconds = 0.03;

  // The models are made after this unit: it reads them through the root's
  // slots, and makes the two it owns into theirs.
  struct Needs {
    AppPlatform& platform;
    SharedServices& shared;
    std::unique_ptr<GlobalShortcutManager>& shortcutManager;
    std::unique_ptr<SettingsStore>& settingsStore;
    const std::unique_ptr<PasteFlowStore>& store;
    const std::shared_ptr<ClipboardMonitor>& monitor;
    const std::unique_ptr<Feedback>& feedback;
    const std::unique_ptr<EnvironmentModel>& environment;
    const std::unique_ptr<DestinationModel>& destinations;
    const std::unique_ptr<CaptureModel>& capture;
    const std::unique_ptr<ThenTabModel>& thenTab;
    const std::unique_ptr<FillForwardModel>& forward;
    const std::unique_ptr<FlowModel>& flow;
    const std::unique_ptr<FlowSessionStore>& sessionStore;
    const std::unique_ptr<SessionPersister>& session;
    const std::unique_ptr<HotKeyWiring>& hotKeys;
    const std::shared_ptr<PasteCoordinator>& coordinator;
  };
  // What the root and the other units do for the life cycle.
  struct Hooks {
    // The key wiring makes the paste coordinator when the services first start.
    std::function<void()> makeCoordinator;
    // The first-launch guide, none until the screens made it.
    std::function<FirstLaunchOpener*()> firstLaunch;
    // Keeps a subscription for the root's life.
    std::function<void(platform::Subscription)> keep;
  };

  Lifecycle(Needs needs, Hooks hooks) : needs_(needs), hooks_(std::move(hooks)) {}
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
  Needs needs_;
  Hooks hooks_;
  bool servicesStarted_ = false;
  bool lastSessionRecoveryEnabled_ = false;
  bool lastLaunchAtLogin_ = false;
  platform::Subscription shortcutCancellable_;
  std::unique_ptr<kit::UnseenWindows::Watch> unseenWindows_;

  void settingsChanged(const AppSettings& settings);
  std::string pasteboardAccessText();
};

}  // namespace tavilune::app
