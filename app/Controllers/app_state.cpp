// Creating the models in their order and wiring them to each other.
#include "app/Controllers/app_state.h"

#include <chrono>

#include "app/Features/capture_model.h"
#include "app/Features/destination_mode_model.h"
#include "app/Interface/capture_overlay.h"
#include "app/Interface/destination_overlay.h"
#include "app/Interface/picture_warmer.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Paper/health_check_opener.h"
#include "app/Services/CaptureReader/live_capture_reader.h"
#include "app/Services/PictureReader/screen_picture_reader.h"
#include "app/Services/PictureReader/screen_still_taker.h"
#include "app/Services/PictureReader/text_recognizer.h"
#include "app/Services/live_form_reader.h"
#include "app/Services/live_keyboard_spot.h"
#include "app/Services/pasteboard_writer.h"
#include "base/check.h"

namespace tavilune::app {
AppState::AppState(Platform platform) : AppState(std::move(platform), Replacements{}) {}

AppState::AppState(Platform platform, Replacements replacements)
    : platform_(std::move(platform)),
      replacements_(std::move(replacements)),
      translator_(platform_.keyboardLayout),
      permissions_(platform_.workspace),
      keyBudget_(platform_.executor.clock(),
                 [&executor = platform_.executor] { return executor.isMainThread(); }),
      focused_(platform_.accessibility, platform_.executor.clock(), platform_.workspace,
               keyBudget_),
      pasteboardAccess_({.clock = platform_.executor.clock(),
                         .workspace = platform_.workspace,
                         .journal = platform_.journal,
                         .budget = keyBudget_,
                         .unseenWindows = platform_.unseenWindows}),
      carbon_(platform_.executor.clock(), platform_.pasteboards),
      fileValidation_({.probe = platform_.fileProbe,
                       .clock = platform_.executor.clock(),
                       .budget = keyBudget_,
                       .postOnProbeQueue =
                           [&executor = platform_.executor](std::function<void()> work) {
                             executor.serialQueue("com.tavilune.file-probe").post(std::move(work));
                           }}),
      loginManager_(platform_.loginItem, platform_.errors),
      settle_([clock = &platform_.executor.clock()] { return clock->uptimeNanoseconds(); },
              [clock = &platform_.executor.clock()](uint64_t ns) {
                // A wait on the clock that nothing ends early.
                auto room = std::make_shared<platform::WaitRoom>();
                std::unique_lock held(room->lock);
                clock->waitUntil(room, held, clock->uptime() + platform::Nanoseconds(ns),
                                 [] { return false; });
              }),
      art_(std::make_shared<paper::ArtLibrary>(platform_.artBundle, platform_.imageSource)) {
  TAVILUNE_CHECK(platform_.viewFactory);
  // Started first, so the fonts load while the models are made.
  if (!replacements_.barMeasurer && !platform_.unseenWindows) {
    textWarmer_ = std::make_unique<TextWarmer>(TextWarmer::Needs{.executor = platform_.executor});
    PictureWarmer::begin(platform_.screens);
  }
  makeSettings();
  makeStores();
  makeMonitor();
  makeBar();
  makeEnvironment();
  makePasteChain();
  // Destination Mode's overlay takes the interface's preferences.
  preferences = std::make_unique<PaperPreferences>(platform_.defaults);
  makeFills();
  makeFlowNeighbours();
  makeFlow();
  attachBar();
  connectEnvironment();
  makeFormFeatures();
  makeThenTab();
  connectFlow();
  wireFillForward();
  wireDestinations();
  makeHotKeys();
  forwardWillChange();
  observeSettings();
  observeFileNotices();
  environment->refreshPermissions();
}

// The settings, aligned with the system's login item.
void AppState::makeSettings() {
  shortcutManager = std::make_unique<GlobalShortcutManager>(translator_);
  settingsStore = std::make_unique<SettingsStore>(
      SettingsStore::Needs{.defaults = platform_.defaults, .journal = &platform_.journal});

  // The system's login item is the truth about the switch.
  if (settingsStore->settings().launchAtLogin != loginManager_.isEnabled()) {
    AppSettings aligned = settingsStore->settings();
    aligned.launchAtLogin = loginManager_.isEnabled();
    settingsStore->setSettings(aligned);
  }
  lastLaunchAtLogin = settingsStore->settings().launchAtLogin;
  lastSessionRecoveryEnabled = settingsStore->settings().sessionRecoveryEnabled;
}

// The Flow store and its session file.
void AppState::makeStores() {
  platform::Executor& executor = platform_.executor;
  store = std::make_unique<PasteFlowStore>(PasteFlowStore::Needs{
      .engineSettings = settingsStore->asEngineSettings(), .clock = executor.clock()});
  sessionStore = std::make_unique<FlowSessionStore>(
      FlowSessionStore::Needs{.engine = store->sharedEngine(),
                              .fileName = platform_.sessionFileName,
                              .files = platform_.files,
                              .executor = executor,
                              .localNotifications = platform_.localNotifications,
                              .journal = &platform_.journal});
}

// The clipboard watch.
void AppState::makeMonitor() {
  platform::Executor& executor = platform_.executor;
  monitor = ClipboardMonitor::make({.executor = executor,
                                    .general = pasteboard(),
                                    .carbon = carbon_,
                                    .access = pasteboardAccess_,
                                    .workspace = platform_.workspace,
                                    .files = fileValidation_,
                                    .journal = platform_.journal});
  monitor->setExcludedApplications(settingsStore->settings().excludedApplications);
}

// The application's presenter of the bar.
void AppState::makePresenter() {
  platform::Executor& executor = platform_.executor;
  if (!replacements_.barMeasurer) measurer_ = std::make_unique<ui::PangoTextMeasurer>();
  auto presenter = std::make_unique<PilePresenterModel>(PilePresenterModel::Needs{
      .metrics = kit::PileMetrics::standard(),
      .executor = executor,
      .journal = platform_.journal,
      .measurer = replacements_.barMeasurer ? *replacements_.barMeasurer : *measurer_,
      .movesPieces = [this] { return !platform_.appearance.current().reduceMotion; },
      .optionIsDown =
          [this] { return (platform_.keys.modifierFlags() & platform::EventFlags::option) != 0; },
      .nextChord = callbacks_.bind([this]() -> std::optional<std::string> {
        const auto chord = settingsStore->settings().chords[ShortcutCommand::next];
        if (!chord) return std::nullopt;
        return GlobalShortcutManager::displayString(chord->keyCode, static_cast<int64_t>(chord->modifiers),
                                                    translator_);
      }),
      .detector = &platform_.dataDetector});
  notif = std::move(presenter);
}

// The bar and the feedback it shows.
void AppState::makeBar() {
  if (replacements_.bar) {
    notif = std::move(replacements_.bar);
  } else {
    makePresenter();
  }

  feedback = std::make_unique<Feedback>(Feedback::Needs{
      .say = [this](const kit::NotifNotice& n, int64_t p, int64_t m) { notif->say(n, p, m); }});
  feedback->connect(
      {.gauge =
           [this] {
             return Feedback::Gauge{.pending = static_cast<int64_t>(store->statusView().pending),
                                    .limit = settingsStore->settings().maxItems};
           },
       .words = [this] { return notif->tierWords(); }});
}

// The permissions, the tier and the applications in front.
void AppState::makeEnvironment() {
  platform::Executor& executor = platform_.executor;
  environment = std::make_unique<EnvironmentModel>(EnvironmentModel::Needs{
      .store = {.isEnabled = [this] { return store->isOn(); },
                .pending = [this] { return static_cast<int64_t>(store->statusView().pending); }},
      .keyboardNotice =
          [this](std::optional<EnvironmentModel::Blocker> blocker) {
            feedback->setShown(Notice::Slot::keyboard,
                               blocker ? std::optional(Notice::keyboardBlocked(*blocker)) : std::nullopt);
          },
      .probe = probe(),
      .executor = executor,
      .workspace = platform_.workspace,
      .system = platform_.system,
      .permissions = permissions_,
      .journal = platform_.journal});
}

// What the Flow controller stands on besides the paste chain.
void AppState::makeFlowNeighbours() {
  platform::Executor& executor = platform_.executor;
  if (replacements_.destinations) {
    destinations = replacements_.destinations(*fills);
  } else {
    makeDestinationMode();
  }
  session = std::make_unique<SessionPersister>(SessionPersister::Needs{
      .sessionStore = *sessionStore, .settingsStore = *settingsStore, .executor = executor});
  thumbnails = std::make_unique<EntryThumbnails>(EntryThumbnails::Needs{
      .representations =
          callbacks_.bind(
              [this](const std::string& id) { return store->representationsOf(id); }),
      .images = platform_.imageSource,
      .types = platform_.uniformTypes,
      .icons = platform_.icons,
      .files = platform_.fileProbe,
      .executor = executor});
}

// Destination Mode over the front window's form, drawing through its own overlay.
void AppState::makeDestinationMode() {
  platform::Executor& executor = platform_.executor;
  if (!replacements_.barMeasurer && !measurer_) measurer_ = std::make_unique<ui::PangoTextMeasurer>();
  const ui::TextMeasurer& measurer = replacements_.barMeasurer ? *replacements_.barMeasurer : *measurer_;
  clipboardClearer_ = std::make_unique<OwnClipboardClearer>(
      OwnClipboardClearer::Needs{.pasteboard = pasteboard(), .access = pasteboardAccess_, .monitor = *monitor});
  auto overlay = std::make_unique<DestinationOverlay>(DestinationOverlay::Needs{.windows = platform_.windowServer,
                                                                               .screens = platform_.screens,
                                                                               .executor = executor,
                                                                               .mouse = platform_.mouse,
                                                                               .preferences = *preferences,
                                                                               .appearance = platform_.appearance,
                                                                               .measurer = measurer});
  destinationOverlay_ = overlay.get();
  destinations = std::make_unique<DestinationModeModel>(DestinationModeModel::Needs{
      .mode = *fills,
      .fields = *fieldExecutor,
      .store = *store,
      .environment = *environment,
      .probe = probe(),
      .reader = *formReader,
      .overlay = std::move(overlay),
      .writeClipboard = callbacks_.bindOr(kit::PasteTransaction::Written::busy(),
                                          [this](const std::vector<core::Representation>& representations) {
                                            return writer->write(representations, *monitor);
                                          }),
      .clearClipboard = callbacks_.bindOr(OwnClipboardClearer::Cleared::busy,
                                          [this] { return clipboardClearer_->clear(); }),
      .lineIsTimed =
          [this] {
            const platform::Appearance now = platform_.appearance.current();
            return !now.voiceOver && !now.switchControl;
          },
      .executor = executor,
      .journal = platform_.journal,
      .measurer = measurer,
      .maxItems = callbacks_.bind([this] { return settingsStore->settings().maxItems; })});
}

// The bar follows the Flow and the Next command; what it calls is connected first.
void AppState::attachBar() {
  notif->connect({
      .keyboardServiceTakesEscape = callbacks_.bind([this] { return tapTellsOfKeys(); }),
      .onFillForward = [this] { forward->open("lid"); },
      .onForwardLeft = [this] { forward->pileClosed(); },
      .destinations = *destinations,
  });
  notif->attach(*store, *flow, *environment, *settingsStore, *thumbnails);
  notif->attach(*next);
}

// What the environment tells the other models.
void AppState::connectEnvironment() {
  environment->connect({.onPermissionsLost =
                            [this] {
                              destinations->permissionsLost();
                              if (capture) capture->permissionsLost();
                            },
                        .onTierChange = [this](kit::Tier, kit::Tier) { next->forget(); },
                        .keysAnnounceCopies =
                            [this](bool announce) { monitor->setKeysAnnounceCopies(announce); }});
}

// The form features, each beside the models it follows.
void AppState::makeFormFeatures() {
  destinations->attach(*flow, *notif);
  makeCapture();
  capture->attach(*flow, *notif, *destinations);
  makeFits();
  formsStore = std::make_unique<RememberedFormsStore>(
      RememberedFormsStore::Needs{.files = platform_.files, .journal = platform_.journal});
  makeRememberedForms();
}

// The remembered forms follow Destination Mode, the Flow and the front
// application through a form reader of their own.
void AppState::makeRememberedForms() {
  platform::Executor& executor = platform_.executor;
  const platform::Clock& clock = executor.clock();
  forms = std::make_unique<RememberedForms>(RememberedForms::Needs{
      .forms = *formsStore,
      .flow = *flow,
      .store = *store,
      .destinations = *destinations,
      .slot = *workSlot,
      .reader = replacements_.formsReader
                    ? replacements_.formsReader()
                    : std::make_unique<LiveFormReader>(LiveFormReader::Needs{.accessibility = platform_.accessibility,
                                                                             .workspace = platform_.workspace,
                                                                             .clock = clock,
                                                                             .executor = executor,
                                                                             .keyBudget = keyBudget_}),
      .accessibilityGranted = probe().isAccessibilityGranted,
      .workspace = platform_.workspace,
      .executor = executor,
      .journal = platform_.journal,
      .measurer = replacements_.barMeasurer ? *replacements_.barMeasurer : *measurer_,
      .now =
          [&clock] {
            return kit::RememberedFormRecord::Time{} +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(clock.wallSeconds()));
          },
      .notif = notif.get()});
}

// Capture over its readers and its own overlay, the picture reader's
// still and recognition off the main thread.
void AppState::makeCapture() {
  platform::Executor& executor = platform_.executor;
  if (!replacements_.barMeasurer && !measurer_) measurer_ = std::make_unique<ui::PangoTextMeasurer>();
  const ui::TextMeasurer& measurer = replacements_.barMeasurer ? *replacements_.barMeasurer : *measurer_;
  stillTaker_ = std::make_unique<ScreenStillTaker>(platform_.screenStills, platform_.workspace.ownPid());
  recognizer_ = std::make_unique<TextRecognizer>(executor);
  platform::System& system = platform_.system;
  capture = std::make_unique<CaptureModel>(CaptureModel::Needs{
      .store = *store,
      .environment = *environment,
      .probe = probe(),
      .reader = std::make_unique<LiveCaptureReader>(LiveCaptureReader::Needs{.accessibility = platform_.accessibility,
                                                                             .workspace = platform_.workspace,
                                                                             .system = system,
                                                                             .clock = executor.clock(),
                                                                             .executor = executor,
                                                                             .keyBudget = keyBudget_}),
      .overlay = std::make_unique<CaptureOverlay>(CaptureOverlay::Needs{.windows = platform_.windowServer,
                                                                        .screens = platform_.screens,
                                                                        .preferences = *preferences,
                                                                        .appearance = platform_.appearance,
                                                                        .measurer = measurer}),
      .picture = std::make_unique<ScreenPictureReader>(*stillTaker_, *recognizer_, ScreenAccess(system),
                                                       executor.clock(), platform_.journal),
      .remembers = CaptureModel::Remembered::beside(platform_.defaults),
      .rightToLeft = [&system] { return system.writesRightToLeft(); },
      .executor = executor,
      .journal = platform_.journal,
      .measurer = measurer,
      .maxItems = callbacks_.bind([this] { return settingsStore->settings().maxItems; }),
      .afterRemoval = callbacks_.bind([this] {
        session->saveSoon();
        flow->updateHUD(settingsStore->settings().copyFeedbackEnabled);
      })});
}

// Paste What Fits, sharing the bar's work line with the remembered forms.
void AppState::makeFits() {
  workSlot = std::make_unique<WorkSlot>(*notif);
  focusedField_ = std::make_unique<LiveFocusedField>(
      LiveFocusedField::Needs{.accessibility = platform_.accessibility,
                              .workspace = platform_.workspace,
                              .clock = platform_.executor.clock(),
                              .keyBudget = keyBudget_});
  if (!replacements_.barMeasurer && !measurer_) measurer_ = std::make_unique<ui::PangoTextMeasurer>();
  fits = std::make_unique<PasteWhatFits>(PasteWhatFits::Needs{
      .services = *flowServices_,
      .flow = *flow,
      .focus = *focusedField_,
      .bar = notif.get(),
      .slot = *workSlot,
      .measurer = replacements_.barMeasurer ? *replacements_.barMeasurer : *measurer_,
      .detector = &platform_.dataDetector});
}

// Fill Forward with its own watch of the person, its own reader of the front
// window and the keyboard spot, calling the bar.
void AppState::wireFillForward() {
  platform::Executor& executor = platform_.executor;
  forwardWatch = makePersonWatch();
  forwardReader = std::make_unique<LiveFormReader>(LiveFormReader::Needs{.accessibility = platform_.accessibility,
                                                                         .workspace = platform_.workspace,
                                                                         .clock = executor.clock(),
                                                                         .executor = executor,
                                                                         .keyBudget = keyBudget_});
  keyboardSpot = std::make_unique<LiveKeyboardSpot>(LiveKeyboardSpot::Needs{.accessibility = platform_.accessibility,
                                                                            .workspace = platform_.workspace,
                                                                            .clock = executor.clock(),
                                                                            .keyBudget = keyBudget_});
  if (!replacements_.barMeasurer && !measurer_) measurer_ = std::make_unique<ui::PangoTextMeasurer>();
  forward = std::make_unique<FillForwardModel>(FillForwardModel::Needs{
      .services = *flowServices_,
      .person = *forwardWatch,
      .spotter = *keyboardSpot,
      .asker = *forwardReader,
      .senses = replacements_.tabSenses ? *replacements_.tabSenses : tabSenses(),
      .keys = platform_.keys,
      .thenTab = *thenTab,
      .measurer = replacements_.barMeasurer ? *replacements_.barMeasurer : *measurer_,
      .sleep = [](int ms) -> platform::Task<> {
        co_await platform::sleep(std::chrono::milliseconds(std::max(ms, 0)));
      },
      .timing = {},
      .detector = &platform_.dataDetector});
  forward->connect({
      .flow = *flow,
      .show = [this](const std::optional<kit::ForwardChooser>& chooser) { notif->setForward(chooser); },
      .say = [this](std::optional<kit::FormNotif> says) { notif->setForwardSays(std::move(says)); },
      .refuse = [this](const kit::NotifNotice& n) { notif->say(n, 0, 0); },
      .openPile =
          [this] {
            using S = PilePresenter::PileState;
            if (notif->pileState == S::closed || notif->pileState == S::closing) {
              revealFlow("fillForward", false);
            }
          },
      .closePile =
          [this] {
            using S = PilePresenter::PileState;
            if (notif->pileState == S::pulling || notif->pileState == S::open) {
              notif->closePile("fillForward", true);
            }
          },
      .onRunChanged = [this](bool running) { destinations->runElsewhere = running; },
  });
  notif->setForwardHooks({.onForward = callbacks_.bind([this](const kit::ForwardHit& hit) { forward->choose(hit); })});
}

// Destination Mode ends capture and redraws the bar.
void AppState::wireDestinations() {
  platform::Executor& executor = platform_.executor;
  cancellables_.push_back(destinations->phase.stream().sink(executor, [this](DestinationModel::Phase p) {
    if (p != DestinationModel::Phase::idle) capture->leave("destination");
  }));
  capture->connect({.openPermissions = [this] { paper().openFirstLaunch("reopened", "permissions"); }});
  destinations->connect({.onFlowChanged = [this] {
    flow->updateHUD(settingsStore->settings().copyFeedbackEnabled);
  }});
}

// A file the writer refused (gone, protected, kept off the clipboard) is told on the bar.
void AppState::observeFileNotices() {
  cancellables_.push_back(platform_.localNotifications.observe(
      PasteboardWriter::fileUnavailable, [this](const platform::UserInfo& info) {
        auto found = info.find("notice");
        if (found == info.end()) return;
        if (const Notice* notice = std::any_cast<Notice>(&found->second)) feedback->present(*notice);
      }));
}

PaperWiring& AppState::paper() {
  if (!paper_) {
    firstLaunch = makeFirstLaunch();
    paper_ = std::make_unique<PaperWiring>(
        PaperWiring::Needs{
            .hotKeys = *hotKeys,
            .preferences = *preferences,
            .settingsStore = *settingsStore,
            .shortcutManager = *shortcutManager,
            .translator = translator_,
            .presenter = *notif,
            .forms = *forms,
            .firstLaunch = *firstLaunch,
            .journal = platform_.journal,
            .tier = tier_,
            .window = sheetWindowServices(),
            .screens = platform_.screens,
            .dialogs = platform_.dialogs,
            .icons = platform_.icons,
            .files = platform_.files,
            .systemHotKeys = platform_.hotKeys,
            .openAtLoginIsOn = callbacks_.bindOr(false, [this] { return loginManager_.isEnabled(); }),
            .putBarBack = callbacks_.bind([this] {
              if (shell_.putBarBack) shell_.putBarBack();
            }),
            .prepareForTermination = callbacks_.bind([this] { prepareForTermination(); }),
            .doors = replacements_.settingsDoors},
        makeHealthCheck());
  }
  return *paper_;
}

std::function<std::optional<int64_t>()> AppState::unseenWindowsLevel() {
  return callbacks_.bindOr(std::optional<int64_t>(), [this]() -> std::optional<int64_t> {
    if (!platform_.unseenWindows) return std::nullopt;
    return kit::UnseenWindows::band(platform_.windowServer).level();
  });
}

SheetWindowPlatform AppState::sheetWindowServices() {
  return {.windows = platform_.ourWindows,
          .application = platform_.application,
          .workspace = platform_.workspace,
          .appearance = platform_.appearance,
          .executor = platform_.executor,
          .viewFactory = platform_.viewFactory,
          .unseenWindowsLevel = unseenWindowsLevel(),
          .art = art_};
}

std::unique_ptr<HealthCheckOpener> AppState::makeHealthCheck() {
  const auto* coordinator = &this->coordinator;
  return std::make_unique<HealthCheckOpener>(HealthCheckOpener::Needs{
      .window = sheetWindowServices(),
      .live = {.environment = *environment,
               .probe = probe(),
               .store = *store,
               .monitor = *monitor,
               .hotKeys = hotKeys->center(),
               .translator = translator_,
               .tapSwitchedOff = [coordinator] { return *coordinator ? (*coordinator)->tapSwitchedOff() : 0; }},
      .environment = *environment,
      .settings = *settingsStore,
      .hotKeys = hotKeys->center(),
      .screenRecording = callbacks_.bindOr(std::optional<bool>(), [this] { return capture->screenRecording(); }),
      .doors = {.checkPermissions = callbacks_.bind([this] { paper().openFirstLaunch("reopened", "permissions"); }),
                .openShortcuts = callbacks_.bind([this] { paper().openSettings(paper::SettingsPane::shortcuts); }),
                .showReport = callbacks_.bind([this] { exportDiagnostics(); })},
      .journal = platform_.journal});
}

std::unique_ptr<FirstLaunchOpener> AppState::makeFirstLaunch() {
  return std::make_unique<FirstLaunchOpener>(FirstLaunchOpener::Needs{
      .window = sheetWindowServices(),
      .environment = *environment,
      .probe = probe(),
      .store = *store,
      .flow = *flow,
      .session = *session,
      .settings = *settingsStore,
      .preferences = *preferences,
      .notif = *notif,
      .shortcuts = ShortcutEnvironment::system(platform_.hotKeys, translator_),
      .translator = translator_,
      .journal = platform_.journal,
      .permissions = permissions_,
      .system = platform_.system,
      .loginItem = platform_.loginItem,
      .dialogs = platform_.dialogs,
      .clipboard = {.pasteboard = pasteboard(),
                    .access = pasteboardAccess_,
                    .writer = *writer,
                    .monitor = *monitor,
                    .journal = platform_.journal},
      .openHealthCheck = callbacks_.bind([this] { paper().openHealthCheck(); }),
      .screenRecording = callbacks_.bindOr(std::optional<bool>(), [this] { return capture->screenRecording(); })});
}

}  // namespace tavilune::app
