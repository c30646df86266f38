// The composition root: the one object that owns every model of the
// application for the life of the process, creates them in a fixed order and
// wires them to each other. It makes the core models itself and the rest
// through its units (the shared services, the paste chain, the key wiring,
// the features, the life cycle, the More commands and the screens), to which
// its members forward. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Controllers/app_platform.h"
#include "app/Controllers/app_replacements.h"
#include "app/Controllers/feature_wiring.h"
#include "app/Controllers/key_wiring.h"
#include "app/Controllers/lifecycle.h"
#include "app/Controllers/more_commands.h"
#include "app/Controllers/paste_chain.h"
#include "app/Controllers/screens_wiring.h"
#include "app/Controllers/shared_services.h"
#include "app/Features/capture_model.h"
#include "app/Features/destination_model.h"
#include "app/Features/entry_thumbnails.h"
#include "app/Features/environment_model.h"
#include "app/Features/feedback.h"
#include "app/Features/fill_forward_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Features/next_command.h"
#include "app/Features/paste_what_fits.h"
#include "app/Features/remembered_forms.h"
#include "app/Features/session_persister.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/paper_preferences.h"
#include "app/Interface/picture_warmer.h"
#include "app/Interface/pile_presenter.h"
#include "app/Interface/status_item_controller.h"
#include "app/Paper/first_launch_opener.h"
#include "app/Paper/paper_wiring.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/destination_executor.h"
#include "app/Services/flow_session_store.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/settings_store.h"
#include "app/Services/shortcut_key_translator.h"
#include "app/Services/then_tab_model.h"
#include "base/weak_callbacks.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Diagnostics/unseen_windows.h"
#include "kit/Interface/more_menu.h"
#include "kit/Paste/then_tab.h"
#include "platform/published.h"

namespace tavilune::app {

class CaptureOverlay;
class DestinationOverlay;
class FlowController;
class PaperSheetWindowController;
namespace testing {
class AppUnderTest;
}

class AppState {
 public:
  static constexpr std::string_view journalFile = Lifecycle::journalFile;

  using Platform = AppPlatform;
  using Replacements = AppReplacements;

  explicit AppState(Platform platform);
  AppState(Platform platform, Replacements replacements);
  // For the launch, which makes the models over three main-queue turns,
  // each up to half a millisecond on a cold process: this makes the
  // services, the settings, the stores and the watch; `makeTheBar` the bar
  // on the next turn; `finishMaking` the rest on the one after, before
  // anything else reaches the models.
  struct InThreeTurns {};
  AppState(Platform platform, InThreeTurns);
  void makeTheBar();
  void finishMaking();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // The field executor's focus tries and waits and its read-back waits and tries.
  static constexpr DestinationExecutor::Timing fieldTiming = FeatureWiring::fieldTiming;
  // The Tab-after-paste model's timing.
  static constexpr kit::ThenTab::Timing thenTabTiming = KeyWiring::thenTabTiming;
  static constexpr std::string_view tabAfterPasteKey = KeyWiring::tabAfterPasteKey;
  static constexpr double unseenWindowsEverySeconds = Lifecycle::unseenWindowsEverySeconds;

  // Services and the quit sequence.
  void startServices() { lifecycle_->startServices(); }
  void stopServices() { lifecycle_->stopServices(); }
  void prepareForTermination() { lifecycle_->prepareForTermination(); }
  void recordJournalState() { lifecycle_->recordJournalState(); }
  void exportDiagnostics() { lifecycle_->exportDiagnostics(); }
  void showFlow(bool finding) { commands_->showFlow(finding); }
  void run(kit::MoreCommand command, const std::string& by) { commands_->run(command, by); }
  void runFromKey(kit::MoreCommand command) { commands_->runFromKey(command); }
  kit::MoreMenuFacts moreMenuFacts() const { return commands_->moreMenuFacts(); }
  // What the More menu and the status item use of the models.
  MoreMenuController::Needs moreMenuNeeds() { return commands_->moreMenuNeeds(); }
  // What the bar's panel controller stands on; the presenter is the bar's.
  NotifPanelController::Needs notifPanelNeeds() { return screens_->notifPanelNeeds(); }
  StatusItemController::Needs statusItemNeeds(MoreMenuController& more, platform::StatusBar& statusBar) {
    return commands_->statusItemNeeds(more, statusBar);
  }
  // A launch in the unseen-windows mode starts only this watch.
  void watchUnseenWindows() { lifecycle_->watchUnseenWindows(); }
  const kit::UnseenWindows::Watch* unseenWindows() const { return lifecycle_->unseenWindows(); }
  // Sent before each change of what the application shows: the feedback, the
  // environment, Destination Mode and the Flow model.
  const platform::Published<uint64_t>& willChange() const { return willChange_; }
  // What the Flow controller and its parts stand on; held for their life.
  FlowServices& flowServices() { return *flowServices_; }
  // The settle time: the running coordinator's, 200 ms before there is one.
  int64_t settleMs() const { return keys_->settleMs(); }
  // Created on first use.
  PaperWiring& paper() { return screens_->paper(); }
  bool servicesStarted() const { return lifecycle_->servicesStarted(); }
  // Key names on the current keyboard layout.
  const ShortcutKeyTranslating& translator() const { return shared_->translator(); }
  platform::Application& application() const { return platform_.application; }
  kit::Journal& journal() const { return platform_.journal; }
  platform::Executor& executor() const { return platform_.executor; }

  // What the application shell and a scenario read and set of the models.
  const PasteFlowStore& flowStore() const { return *store; }
  SettingsStore& settings() { return *settingsStore; }
  const SettingsStore& settings() const { return *settingsStore; }
  const PilePresenter& bar() const { return *notif; }
  PilePresenter& bar() { return *notif; }
  DestinationModel& destinationMode() { return *destinations; }
  const DestinationModel& destinationMode() const { return *destinations; }
  // The marks' windows; none when Destination Mode was replaced.
  const DestinationOverlay* destinationOverlay() const { return features_->destinationOverlay(); }
  const CaptureOverlay* captureOverlay() const { return features_->captureOverlay(); }
  // The first-launch guide's window, none before the guide was opened.
  PaperSheetWindowController* firstLaunchWindow() const { return screens_->firstLaunchWindow(); }
  // The Flow as it was at the last quit, when the person keeps it on.
  void restoreFlowOnLaunch() { flow->restorePreferenceOnLaunch(); }
  // What the shell does for the models: open the settings, put the bar back.
  struct ShellDoors {
    std::function<void()> openSettings;
    std::function<void()> putBarBack;
  };
  void connectShell(ShellDoors doors) { shell_ = std::move(doors); }

 private:
  // Tests reach every model through the test application.
  friend class testing::AppUnderTest;

  // What the models stand on: declared before them, so it outlives them.
  Platform platform_;
  Replacements replacements_;
  std::unique_ptr<SharedServices> shared_;
  std::unique_ptr<PasteChain> pasteChain_;
  // Holds the features' own parts, which the feature models stand on.
  std::unique_ptr<FeatureWiring> features_;

  // The models, in the order the fields are named.
  std::unique_ptr<PasteFlowStore> store;
  std::shared_ptr<ClipboardMonitor> monitor;
  std::unique_ptr<SettingsStore> settingsStore;
  std::unique_ptr<GlobalShortcutManager> shortcutManager;
  std::unique_ptr<Feedback> feedback;
  std::unique_ptr<EnvironmentModel> environment;
  std::unique_ptr<DestinationModel> destinations;
  std::unique_ptr<CaptureModel> capture;
  std::unique_ptr<ThenTabModel> thenTab;
  std::unique_ptr<FillForwardModel> forward;
  std::unique_ptr<FlowModel> flow;
  std::unique_ptr<NextCommand> next;
  std::unique_ptr<PasteWhatFits> fits;
  std::unique_ptr<RememberedForms> forms;
  std::unique_ptr<EntryThumbnails> thumbnails;
  std::unique_ptr<PilePresenter> notif;
  // None where the bar measures with a stand-in or draws no windows.
  std::unique_ptr<PictureWarmer> pictureWarmer_;
  std::unique_ptr<FlowSessionStore> sessionStore;
  std::unique_ptr<SessionPersister> session;
  std::unique_ptr<PaperPreferences> preferences;
  // The settings wiring's global hot keys, registered when it starts.
  std::unique_ptr<HotKeyWiring> hotKeys;
  // None until the first startServices; never replaced.
  std::shared_ptr<PasteCoordinator> coordinator;

  // The units that make and wire the models after the shared ones; made
  // after the models, so what they hold (subscriptions, the screens) goes first.
  std::unique_ptr<KeyWiring> keys_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<MoreCommands> commands_;
  std::unique_ptr<ScreensWiring> screens_;

  ShellDoors shell_{};
  platform::Published<uint64_t> willChange_{0};
  std::unique_ptr<FlowServices> flowServices_;
  FlowController* flowController_ = nullptr;
  std::vector<platform::Subscription> cancellables_;
  // Callbacks between models are bound here: once the state is gone they do nothing.
  base::WeakCallbacks callbacks_;

  // The steps of construction, by area, in their order.
  void makeUnits();
  void makeStores();
  void makeMonitor();
  void makeServices();
  void makeBar();
  void makePresenter();
  void makeEnvironment();
  void makePasteChain();
  void makeFlowNeighbours();
  void makeFlow();
  void attachBar();
  void connectEnvironment();
  void observeFileNotices();
  void connectFlow();
  void forwardWillChange();
  // Keeps a unit's subscription until the root's own subscriptions go.
  void keep(platform::Subscription subscription);
};

}  // namespace tavilune::app
