// The composition root: the one object that owns every model of the
// application for the life of the process, creates them in a fixed order and
// wires them to each other. Models not built yet are their recording
// stand-ins until the real ones replace them. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Features/capture_model.h"
#include "app/Services/PictureReader/screen_still_taker.h"
#include "app/Services/PictureReader/text_recognizer.h"
#include "platform/screen_stills.h"
#include "app/Features/destination_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/entry_thumbnails.h"
#include "app/Features/feedback.h"
#include "app/Features/fill_forward_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Features/focused_element.h"
#include "app/Features/next_command.h"
#include "app/Features/paste_what_fits.h"
#include "app/Features/work_slot.h"
#include "app/Services/live_focused_field.h"
#include "app/Features/remembered_forms.h"
#include "app/Services/remembered_forms_store.h"
#include "app/Features/session_persister.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Interface/pile_presenter.h"
#include "app/Interface/status_item_controller.h"
#include "ui/pango_text_measurer.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/Paper/first_launch_opener.h"
#include "app/Interface/paper_preferences.h"
#include "app/Paper/first_launch_door.h"
#include "app/Paper/paper_wiring.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/destination_executor.h"
#include "app/Services/destination_mode_coordinator.h"
#include "app/Services/own_clipboard_clearer.h"
#include "app/Services/live_form_reader.h"
#include "app/Services/live_keyboard_spot.h"
#include "app/Services/person_watch.h"
#include "app/Services/file_validation.h"
#include "app/Services/flow_session_store.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/launch_at_login_manager.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/paste_delivery.h"
#include "app/Services/paste_keystroke.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/permission_manager.h"
#include "app/Services/settings_store.h"
#include "app/Services/shortcut_key_translator.h"
#include "app/Services/then_tab_model.h"
#include "paper/Theme/art_library.h"
#include "base/weak_callbacks.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Diagnostics/unseen_windows.h"
#include "kit/Interface/more_menu.h"
#include "kit/Paste/carbon_pasteboard.h"
#include "kit/Paste/key_budget.h"
#include "kit/Paste/paste_settle.h"
#include "kit/Paste/paste_transactor.h"
#include "kit/Paste/pasteboard_access.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/text_warmer.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/data_detector.h"
#include "platform/defaults.h"
#include "platform/dialogs.h"
#include "platform/executor.h"
#include "platform/event_monitors.h"
#include "platform/events.h"
#include "platform/file_probe.h"
#include "platform/files.h"
#include "platform/hotkeys.h"
#include "platform/icons.h"
#include "platform/image_source.h"
#include "platform/keyboard.h"
#include "platform/login_item.h"
#include "platform/notifications.h"
#include "platform/pasteboard.h"
#include "platform/published.h"
#include "platform/mouse.h"
#include "platform/our_windows.h"
#include "platform/panel_animations.h"
#include "platform/pop_up_button.h"
#include "platform/appearance.h"
#include "platform/screens.h"
#include "platform/system.h"
#include "platform/uniform_types.h"
#include "platform/wake.h"
#include "platform/windows.h"
#include "platform/workspace.h"

namespace tavilune::app {

class DestinationOverlay;
class FlowController;
class HealthCheckOpener;
class PaperSheetWindowController;
namespace testing {
class AppUnderTest;
}

class AppState {
 public:
  static constexpr std::string_view journalFile = "Tavilune/journal.jsonl";

  // The platform the models stand on; every member is required (the view
  // factory is shared with the windows that outlive a screen).
  struct Platform {
    platform::Executor& executor;
    platform::Files& files;
    platform::Defaults& defaults;
    platform::NotificationCenter& localNotifications;
    platform::LoginItem& loginItem;
    platform::Workspace& workspace;
    platform::Application& application;
    platform::System& system;
    platform::Accessibility& accessibility;
    platform::KeyboardLayout& keyboardLayout;
    platform::Pasteboards& pasteboards;
    platform::FileProbe& fileProbe;
    platform::KeyEvents& keys;
    platform::HotKeys& hotKeys;
    platform::SleepWake& sleepWake;
    platform::ImageSource& imageSource;
    platform::UniformTypes& uniformTypes;
    platform::Icons& icons;
    platform::WindowServer& windowServer;
    platform::Screens& screens;
    platform::PanelAnimations& panelAnimations;
    platform::Mouse& mouse;
    platform::MenuPopUps& menuPopUps;
    // Key and mouse presses going to other applications.
    platform::EventMonitors& eventMonitors;
    platform::DragSessions& drags;
    platform::OurWindows& ourWindows;
    platform::AppearanceSource& appearance;
    platform::Dialogs& dialogs;
    // Stills of the screen, for capture's pictures.
    platform::ScreenStills& screenStills;
    std::shared_ptr<platform::ViewFactory> viewFactory;
    const platform::DataDetector& dataDetector;
    kit::Journal& journal;
    // Standard error.
    std::ostream& errors;
    // The application's version text; "?" when it has none.
    std::string version = "?";
    // A launch in the unseen-windows mode: the application's own pasteboard,
    // never the person's clipboard or keyboard.
    bool unseenWindows = false;
    // Another name in the unseen-windows mode.
    std::string sessionFileName = std::string(FlowSessionStore::fileName);
    // The screens' picture bundle; without one their picture tiles show
    // only their ground and rim.
    std::optional<std::filesystem::path> artBundle;
  };

  // What a test puts in place of a model or of what the system tells; each
  // one left empty is the application's own.
  struct Replacements {
    // The bar in place of the application's presenter.
    std::unique_ptr<PilePresenter> bar;
    // Destination Mode in place of the application's model.
    // Makes Destination Mode over the application's own fill coordinator.
    std::function<std::unique_ptr<DestinationModel>(DestinationModeCoordinator&)> destinations;
    // Measures the presenter's text; none: a Pango measurer of its own.
    const ui::TextMeasurer* barMeasurer = nullptr;
    // Changes what the system probe reads (the application in front, the focused role, …).
    std::function<void(SystemProbe&)> probe;
    // What Tab after paste senses, with no watch of its own.
    std::optional<TabSenses> tabSenses;
    // Where the clipboard monitor hands its readings, in place of the Flow controller.
    std::optional<ClipboardMonitor::Connections> monitorReadings{};
    // Changes the hooks the paste coordinator is given (a test records the
    // commands its keys run, or answers in its own time).
    std::function<void(PasteCoordinator::Hooks&)> coordinatorHooks{};
    // Makes the settings screen's doors (the application chooser, the
    // questions, the login item) when the screen is first built, in place of
    // the desktop's dialogs and workspace.
    std::function<SettingsDoors()> settingsDoors{};
    // The remembered forms' own form reader in place of an accessibility one.
    std::function<std::unique_ptr<kit::FormReading>()> formsReader{};
  };

 private:
  // What the models stand on: declared before them, so it outlives them.
  Platform platform_;
  Replacements replacements_;
  MacOSShortcutKeyTranslator translator_;
  // Measures the bar's text; outlives the presenter that holds it.
  std::unique_ptr<ui::PangoTextMeasurer> measurer_;
  // Loads the fonts from launch on; none where the bar measures with a stand-in.
  std::unique_ptr<TextWarmer> textWarmer_;
  PermissionManager permissions_;
  kit::KeyBudget keyBudget_;
  FocusedElement focused_;
  kit::PasteboardAccess pasteboardAccess_;
  kit::CarbonPasteboard carbon_;
  FileValidation fileValidation_;
  LaunchAtLoginManager loginManager_;
  kit::PasteSettle settle_;
  std::unique_ptr<kit::PasteTransactor> transactor_;
  platform::Published<kit::Tier> tier_{kit::Tier::commandV};
  // The feature pictures every screen window shows, read from the bundle.
  std::shared_ptr<paper::ArtLibrary> art_;

 public:
  explicit AppState(Platform platform);
  AppState(Platform platform, Replacements replacements);
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // The field executor's focus tries and waits and its read-back waits and tries.
  static constexpr DestinationExecutor::Timing fieldTiming{
      .focusTries = 5, .focusWaitMs = 40, .readFirstMs = 80, .readEveryMs = 60, .readTries = 10};
  // The Tab-after-paste model's timing.
  static constexpr kit::ThenTab::Timing thenTabTiming{
      .afterPasteMs = 40, .waitMs = 1500, .lookEveryMs = 8, .claimMs = 100};
  static constexpr std::string_view tabAfterPasteKey = "tavilune.settings.tabAfterPaste.v1";
  static constexpr double unseenWindowsEverySeconds = 0.03;

  // Services and the quit sequence.
  void startServices();
  void stopServices();
  void prepareForTermination();
  void recordJournalState();
  void exportDiagnostics();
  void showFlow(bool finding);
  void run(kit::MoreCommand command, const std::string& by);
  void runFromKey(kit::MoreCommand command);
  kit::MoreMenuFacts moreMenuFacts() const;
  // What the More menu and the status item use of the models.
  MoreMenuController::Needs moreMenuNeeds();
  // What the bar's panel controller stands on; the presenter is the bar's.
  NotifPanelController::Needs notifPanelNeeds();
  StatusItemController::Needs statusItemNeeds(MoreMenuController& more, platform::StatusBar& statusBar);
  // A launch in the unseen-windows mode starts only this watch.
  void watchUnseenWindows();
  const kit::UnseenWindows::Watch* unseenWindows() const { return unseenWindows_.get(); }
  // Sent before each change of what the application shows: the feedback, the
  // environment, Destination Mode and the Flow model.
  const platform::Published<uint64_t>& willChange() const { return willChange_; }
  // What the Flow controller and its parts stand on; held for their life.
  FlowServices& flowServices() { return *flowServices_; }
  // The settle time: the running coordinator's, 200 ms before there is one.
  int64_t settleMs() const;
  // Created on first use.
  PaperWiring& paper();
  bool servicesStarted() const { return servicesStarted_; }
  // Key names on the current keyboard layout.
  const ShortcutKeyTranslating& translator() const { return translator_; }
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
  const DestinationOverlay* destinationOverlay() const { return destinationOverlay_; }
  // The first-launch guide's window, none before the guide was opened.
  PaperSheetWindowController* firstLaunchWindow() const;
  // The Flow as it was at the last quit, when the person keeps it on.
  void restoreFlowOnLaunch();
  // What the shell does for the models: open the settings, put the bar back.
  struct ShellDoors {
    std::function<void()> openSettings;
    std::function<void()> putBarBack;
  };
  void connectShell(ShellDoors doors) { shell_ = std::move(doors); }

 private:
  // Tests reach every model through the test application.
  friend class testing::AppUnderTest;

  // The models, in the order the fields are named.
  std::unique_ptr<PasteFlowStore> store;
  std::shared_ptr<ClipboardMonitor> monitor;
  std::unique_ptr<SettingsStore> settingsStore;
  std::unique_ptr<GlobalShortcutManager> shortcutManager;
  std::unique_ptr<Feedback> feedback;
  std::unique_ptr<EnvironmentModel> environment;
  // Filling forms field by field: the reader, the person watch, the field
  // executor and the fill coordinator Destination Mode runs.
  std::unique_ptr<LiveFormReader> formReader;
  std::unique_ptr<PersonWatch> personWatch;
  std::unique_ptr<DestinationExecutor> fieldExecutor;
  std::unique_ptr<DestinationModeCoordinator> fills;
  // Destination Mode empties the clipboard through it after an undo.
  std::unique_ptr<OwnClipboardClearer> clipboardClearer_;
  std::unique_ptr<DestinationModel> destinations;
  // What capture's pictures are taken and read with; they outlive it.
  std::unique_ptr<ScreenStillTaker> stillTaker_;
  std::unique_ptr<TextRecognizer> recognizer_;
  std::unique_ptr<CaptureModel> capture;
  std::unique_ptr<ThenTabModel> thenTab;
  // Fill Forward with the watch, the reader and the keyboard spot of its own.
  std::unique_ptr<PersonWatch> forwardWatch;
  std::unique_ptr<LiveFormReader> forwardReader;
  std::unique_ptr<LiveKeyboardSpot> keyboardSpot;
  std::unique_ptr<FillForwardModel> forward;
  std::unique_ptr<FlowModel> flow;
  std::unique_ptr<NextCommand> next;
  std::unique_ptr<PasteWhatFits> fits;
  // Made before the forms, which follow it.
  std::unique_ptr<RememberedFormsStore> formsStore;
  // The bar's one work line, shared by Paste What Fits and the remembered forms.
  std::unique_ptr<WorkSlot> workSlot;
  std::unique_ptr<LiveFocusedField> focusedField_;
  std::unique_ptr<RememberedForms> forms;
  std::unique_ptr<EntryThumbnails> thumbnails;
  std::unique_ptr<PilePresenter> notif;
  std::unique_ptr<FlowSessionStore> sessionStore;
  std::unique_ptr<SessionPersister> session;
  std::unique_ptr<PaperPreferences> preferences;
  // The first-launch guide's door; recording until the guide's opener comes.
  std::unique_ptr<FirstLaunchOpener> firstLaunch;
  // The paste chain: one delivery at a time through the transactor.
  std::unique_ptr<PasteboardWriter> writer;
  std::unique_ptr<PasteKeystroke> keystroke;
  std::unique_ptr<PasteDelivery> delivery;
  // The settings wiring's global hot keys, registered when it starts.
  std::unique_ptr<HotKeyWiring> hotKeys;
  // None until the first startServices; never replaced.
  std::shared_ptr<PasteCoordinator> coordinator;

  bool lastSessionRecoveryEnabled = false;
  bool lastLaunchAtLogin = false;
  ShellDoors shell_{};

  void observeSettings();
  void settingsChanged(const AppSettings& settings);
  void revealFlow(const std::string& by, bool finding);
  SystemProbe probe();
  // The general pasteboard, or the application's own in the unseen-windows mode.
  platform::Pasteboard& pasteboard();
  // The steps of construction, by area, in their order.
  void makeSettings();
  void makeStores();
  void makeMonitor();
  void makeBar();
  void makePresenter();
  void makeEnvironment();
  void makePasteChain();
  void makeFills();
  // A watch of the person of its own for each feature that types for them.
  std::unique_ptr<PersonWatch> makePersonWatch();
  void makeFlowNeighbours();
  void makeRememberedForms();
  void makeDestinationMode();
  void makeFlow();
  void attachBar();
  void connectEnvironment();
  void makeFormFeatures();
  void makeCapture();
  void makeFits();
  void wireFillForward();
  void wireDestinations();
  void observeFileNotices();
  void connectFlow();
  void makeThenTab();
  void makeHotKeys();
  void makeCoordinator();
  std::unique_ptr<HealthCheckOpener> makeHealthCheck();
  std::unique_ptr<FirstLaunchOpener> makeFirstLaunch();
  std::function<std::optional<int64_t>()> unseenWindowsLevel();
  SheetWindowPlatform sheetWindowServices();
  void forwardWillChange();
  PasteCoordinator::Hooks coordinatorHooks();
  TabSenses tabSenses();
  bool tapTellsOfKeys() const;
  std::optional<uint64_t> seenModifiers() const;
  std::string pasteboardAccessText();

  platform::Published<uint64_t> willChange_{0};
  std::unique_ptr<kit::UnseenWindows::Watch> unseenWindows_;
  std::unique_ptr<FlowServices> flowServices_;
  FlowController* flowController_ = nullptr;
  // Owned by Destination Mode's model.
  DestinationOverlay* destinationOverlay_ = nullptr;
  std::unique_ptr<PaperWiring> paper_;
  bool servicesStarted_ = false;
  std::vector<platform::Subscription> cancellables_;
  platform::Subscription shortcutCancellable_;
  // Callbacks between models are bound here: once the state is gone they do nothing.
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
