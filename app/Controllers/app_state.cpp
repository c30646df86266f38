// Creating the models in their order and wiring them to each other.
#include "app/Controllers/app_state.h"

#include "app/Interface/notif_look_watch.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/pasteboard_writer.h"
#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::app {
AppState::AppState(Platform platform) : AppState(std::move(platform), Replacements{}) {}

AppState::AppState(Platform platform, Replacements replacements)
    : platform_(std::move(platform)), replacements_(std::move(replacements)) {
  makeServices();
  makeTheBar();
  finishMaking();
}

AppState::AppState(Platform platform, InThreeTurns) : platform_(std::move(platform)) { makeServices(); }

void AppState::makeServices() {
  TAVILUNE_CHECK(platform_.viewFactory);
  // The shared services first, so the fonts load while the models are made.
  shared_ = std::make_unique<SharedServices>(platform_, replacements_, callbacks_);
  makeUnits();
  lifecycle_->makeSettings();
  makeStores();
  makeMonitor();
}

void AppState::makeTheBar() {
  TAVILUNE_CHECK(monitor && !notif);
  makeBar();
}

void AppState::finishMaking() {
  TAVILUNE_CHECK(notif && !environment);
  makeEnvironment();
  makePasteChain();
  // Destination Mode's overlay takes the interface's preferences.
  preferences = std::make_unique<PaperPreferences>(platform_.defaults);
  features_->makeFills();
  makeFlowNeighbours();
  makeFlow();
  attachBar();
  connectEnvironment();
  features_->makeFormFeatures();
  keys_->makeThenTab();
  connectFlow();
  features_->wireFillForward();
  features_->wireDestinations();
  keys_->makeHotKeys();
  forwardWillChange();
  lifecycle_->observeSettings();
  observeFileNotices();
  environment->refreshPermissions();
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
                                    .general = shared_->pasteboard(),
                                    .carbon = shared_->carbon(),
                                    .access = shared_->pasteboardAccess(),
                                    .workspace = platform_.workspace,
                                    .files = shared_->fileValidation(),
                                    .journal = platform_.journal});
  monitor->setExcludedApplications(settingsStore->settings().excludedApplications);
}

// The application's presenter of the bar.
void AppState::makePresenter() {
  platform::Executor& executor = platform_.executor;
  auto presenter = std::make_unique<PilePresenterModel>(PilePresenterModel::Needs{
      .metrics = kit::PileMetrics::standard(),
      .executor = executor,
      .journal = platform_.journal,
      .measurer = shared_->measurer(),
      .movesPieces = [this] { return !platform_.appearance.current().reduceMotion; },
      .optionIsDown =
          [this] { return (platform_.keys.modifierFlags() & platform::EventFlags::option) != 0; },
      .nextChord = callbacks_.bind([this]() -> std::optional<std::string> {
        const auto chord = settingsStore->settings().chords[ShortcutCommand::next];
        if (!chord) return std::nullopt;
        return GlobalShortcutManager::displayString(chord->keyCode, static_cast<int64_t>(chord->modifiers),
                                                    shared_->translator());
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
  // The open pile's first frame is readied during each Flow, where the bar
  // draws with the real fonts (as the launch warms them).
  if (shared_->textWarmer()) {
    pictureWarmer_ = std::make_unique<PictureWarmer>(PictureWarmer::Needs{
        .executor = platform_.executor,
        .screens = platform_.screens,
        .flowIsOn = store->state().stream().map([](const PasteFlowStore::State& s) { return s.statusView.enabled; }),
        .piecesEnvironment =
            [this] {
              // The look the bar's controller shows, read from the same preference.
              const auto chosen = preferences ? NotifLookWatch::chosen(*preferences) : std::nullopt;
              return NotifPanelController::piecesEnvironment(platform_.appearance.current(),
                                                             kit::NotifLookShown::shown(chosen, std::nullopt));
            }});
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
      // The published Flow: every command that turns it on or off publishes
      // it before it tells this model, so a poll takes no lock of the engine's.
      .store = {.isEnabled = [this] { return store->statusView().enabled; },
                .pending = [this] { return static_cast<int64_t>(store->statusView().pending); }},
      .keyboardNotice =
          [this](std::optional<EnvironmentModel::Blocker> blocker) {
            feedback->setShown(Notice::Slot::keyboard,
                               blocker ? std::optional(Notice::keyboardBlocked(*blocker)) : std::nullopt);
          },
      .probe = shared_->probe(),
      .executor = executor,
      .workspace = platform_.workspace,
      .system = platform_.system,
      .permissions = shared_->permissions(),
      .journal = platform_.journal});
}

// What the Flow controller stands on besides the paste chain.
void AppState::makeFlowNeighbours() {
  platform::Executor& executor = platform_.executor;
  features_->makeDestinationMode();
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

// The bar follows the Flow and the Next command; what it calls is connected first.
void AppState::attachBar() {
  notif->connect({
      .keyboardServiceTakesEscape = callbacks_.bind([this] { return keys_->tapTellsOfKeys(); }),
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

// The paste chain, waiting the coordinator's settle time.
void AppState::makePasteChain() {
  pasteChain_ = std::make_unique<PasteChain>(
      PasteChain::Needs{.platform = platform_, .shared = *shared_, .monitor = *monitor, .shortcuts = *shortcutManager},
      PasteChain::Hooks{.settleMs = [this] { return settleMs(); },
                        .tapSays = callbacks_.bind([this]() -> std::optional<uint64_t> {
                          TAVILUNE_CHECK_MAIN_THREAD();
                          return keys_->seenModifiers();
                        })});
}

void AppState::keep(platform::Subscription subscription) { cancellables_.push_back(std::move(subscription)); }

// Each change of what the application shows is told before it happens.
void AppState::forwardWillChange() {
  auto tell = [this] { willChange_.set(willChange_.value() + 1); };
  cancellables_.push_back(feedback->shown().changes().sink(platform_.executor, [tell](const auto&) { tell(); }));
  cancellables_.push_back(
      environment->state().changes().sink(platform_.executor, [tell](const auto&) { tell(); }));
  cancellables_.push_back(
      destinations->phase.changes().sink(platform_.executor, [tell](const auto&) { tell(); }));
  cancellables_.push_back(
      flow->state().changes().sink(platform_.executor, [tell](const auto&) { tell(); }));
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

}  // namespace tavilune::app
