// The paste road's part of the composition root: the paste chain, Tab after
// paste, the hot keys, the paste coordinator with its callbacks, the shared
// system probe and the will-change signal.
#include <chrono>
#include <set>

#include "app/Controllers/app_state.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "kit/Interface/more_menu.h"
#include "kit/Paste/then_tab.h"

namespace tavilune::app {

namespace {

// A pressed hot key's command as the More menu names it; none for the keys
// that are not More commands.
std::optional<kit::MoreCommand> moreCommandOf(ShortcutCommand::Value command) {
  return kit::moreCommand(ShortcutCommand(command).rawValue());
}

}  // namespace

SystemProbe AppState::probe() {
  // The paste-access probe reads under the pasteboard lock, taken within the
  // main thread's limit; busy keeps its last reading.
  auto underPasteboardLock = [this, alive = std::weak_ptr(alive_)](
                                 const std::function<int64_t()>& read) -> std::optional<int64_t> {
    if (alive.expired()) return std::nullopt;
    auto hold = pasteboardAccess_.hold();
    if (!hold) return std::nullopt;
    return read();
  };
  return SystemProbe::live(*platform_.system, *platform_.workspace, focused_,
                           std::move(underPasteboardLock));
}

platform::Pasteboard& AppState::pasteboard() {
  if (platform_.unseenWindows) return platform_.pasteboards->unique();
  return platform_.pasteboards->general();
}

int64_t AppState::settleMs() const {
  if (environment) {
    if (const auto& coordinator = environment->coordinator()) return coordinator->settleMilliseconds();
  }
  return PasteCoordinator::defaultSettleMilliseconds;
}

void AppState::makePasteChain() {
  platform::Executor& executor = *platform_.executor;
  transactor_ = std::make_unique<kit::PasteTransactor>(kit::PasteTransactor::Needs{
      .settle = &settle_,
      .settleMs = [this] { return settleMs(); },
      .journal = platform_.journal,
      .sleep = [&executor](int64_t ms, std::function<void()> resume) {
        executor.main().postAfter(std::chrono::milliseconds(std::max<int64_t>(ms, 0)),
                                  std::move(resume));
      }});
  writer = std::make_unique<PasteboardWriter>(PasteboardWriter::Needs{
      .pasteboard = &pasteboard(),
      .access = &pasteboardAccess_,
      .carbon = &carbon_,
      .files = &fileValidation_,
      .journal = platform_.journal,
      .clock = &executor.clock(),
      .notifications = platform_.localNotifications});
  keystroke = std::make_unique<PasteKeystroke>(
      PasteKeystroke::Needs{.keys = platform_.keys, .journal = platform_.journal, .main = &executor.main()});
  keystroke->tapSays = [this, alive = std::weak_ptr(alive_)]() -> std::optional<uint64_t> {
    TAVILUNE_CHECK_MAIN_THREAD();
    if (alive.expired()) return std::nullopt;
    return seenModifiers();
  };
  delivery = std::make_unique<PasteDelivery>(PasteDelivery::Needs{.monitor = monitor.get(),
                                                                  .writer = writer.get(),
                                                                  .keystroke = keystroke.get(),
                                                                  .access = &pasteboardAccess_,
                                                                  .pasteboard = &pasteboard(),
                                                                  .transactor = transactor_.get()});
}

std::optional<uint64_t> AppState::seenModifiers() const {
  if (!coordinator) return std::nullopt;
  const auto seen = coordinator->seenModifiers();
  if (!seen) return std::nullopt;
  return *seen & platform::EventFlags::fourModifiers;
}

bool AppState::tapTellsOfKeys() const {
  if (!coordinator || !coordinator->keyTap()) return false;
  return coordinator->keyTap()->isRunning() && coordinator->keyTap()->isEnabled();
}

TabSenses AppState::tabSenses() {
  const TabKeystroke::Services services{*platform_.keys, *platform_.journal, platform_.executor->main()};
  std::weak_ptr<const bool> alive = alive_;
  return TabSenses::system(
      services, *platform_.workspace, platform_.executor->clock(),
      [this, alive]() -> std::optional<uint64_t> {
        if (alive.expired()) return std::nullopt;
        return seenModifiers();
      },
      [this, alive] { return !alive.expired() && tapTellsOfKeys(); });
}

void AppState::makeThenTab() {
  thenTab = std::make_unique<ThenTabModel>(ThenTabModel::Needs{.senses = tabSenses(),
                                                               .timing = thenTabTiming,
                                                               .watches = true,
                                                               .executor = *platform_.executor,
                                                               .journal = *platform_.journal,
                                                               .keys = *platform_.keys});
  std::weak_ptr<const bool> alive = alive_;
  auto sayOnTheBar = [this, alive](const kit::NotifNotice& notice) {
    if (alive.expired()) return;
    notif->say(notice, static_cast<int64_t>(store->statusView().pending),
               settingsStore->settings().maxItems);
  };
  thenTab->connect({
      .isOn =
          [this, alive](const std::optional<std::string>& bundleID) {
            // Gone: the stored preference still decides.
            const bool switchOn = platform_.defaults->boolean(tabAfterPasteKey);
            if (alive.expired()) return switchOn;
            return kit::ThenTab::isOn(switchOn, bundleID, std::set<std::string>{});
          },
      .flowOn = [this, alive] { return !alive.expired() && store->engine().is_enabled(); },
      .remark =
          [this, alive](const std::string& text) {
            if (!alive.expired()) notif->said(text);
          },
      .say = sayOnTheBar,
      .onOwedChanged =
          [this, alive](bool owed) {
            if (!alive.expired() && coordinator) coordinator->setTabIsOwed(owed);
          },
  });
  flow->thenTab = thenTab.get();
}

void AppState::makeHotKeys() {
  cancellables_.push_back(environment->state().stream().sink(
      *platform_.executor, [this](const kit::EnvironmentState& state) {
        if (tier_.value() != state.tier) tier_.set(state.tier);
      }));
  hotKeys = std::make_unique<HotKeyWiring>(HotKeyWiring::Needs{
      .hotKeys = platform_.hotKeys,
      .executor = platform_.executor,
      .layout = platform_.keyboardLayout,
      .sleepWake = platform_.sleepWake,
      .journal = platform_.journal,
      .shortcutManager = shortcutManager.get(),
      .settings = &settingsStore->publishedSettings(),
      .tier = &tier_});
  std::weak_ptr<const bool> alive = alive_;
  hotKeys->connect({
      .flowIsOn = [this, alive] { return !alive.expired() && store->engine().is_enabled(); },
      .setFlowMode =
          [this, alive](bool on) {
            if (!alive.expired()) flow->setFlowMode(on);
          },
      .yesKeyPressed =
          [this, alive] {
            if (!alive.expired()) notif->yesKeyPressed();
          },
      .runNext =
          [this, alive](const std::string& from) {
            if (!alive.expired()) next->run(from);
          },
      .showFlow =
          [this, alive](bool finding) {
            if (!alive.expired()) showFlow(finding);
          },
      .runFromKey =
          [this, alive](ShortcutCommand::Value command) {
            if (alive.expired()) return;
            if (auto more = moreCommandOf(command)) runFromKey(*more);
          },
  });
}

void AppState::forwardWillChange() {
  auto tell = [this] { willChange_.set(willChange_.value() + 1); };
  cancellables_.push_back(feedback->shown().changes().sink(*platform_.executor, [tell](const auto&) { tell(); }));
  cancellables_.push_back(
      environment->state().changes().sink(*platform_.executor, [tell](const auto&) { tell(); }));
  cancellables_.push_back(
      destinations->phase.changes().sink(*platform_.executor, [tell](const auto&) { tell(); }));
  cancellables_.push_back(
      flow->isCollectionLocked.changes().sink(*platform_.executor, [tell](const auto&) { tell(); }));
}

FlowServices AppState::flowServices() {
  return FlowServices{.store = store.get(),
                      .monitor = monitor,
                      .settingsStore = settingsStore.get(),
                      .delivery = delivery.get(),
                      .writer = writer.get(),
                      .session = session.get(),
                      .thumbnails = thumbnails.get(),
                      .environment = environment.get(),
                      .destinations = destinations.get(),
                      .feedback = feedback.get(),
                      .bar = notif.get(),
                      .probe = probe(),
                      .executor = platform_.executor,
                      .workspace = platform_.workspace,
                      .application = platform_.application,
                      .journal = platform_.journal};
}

void AppState::makeCoordinator() {
  platform::Executor& executor = *platform_.executor;
  coordinator = PasteCoordinator::make(PasteCoordinator::Services{
      .executor = &executor,
      .keys = platform_.keys,
      .workspace = platform_.workspace,
      .system = platform_.system,
      .journal = platform_.journal,
      .shortcutManager = shortcutManager.get(),
      .flags = {.destinationFillIsOn = &destinations->fillIsOn,
                .runElsewhere = &destinations->runElsewhere,
                .pileTakesEscape = &notif->takesEscapeForTap},
      .store = store.get(),
      .monitor = monitor,
      .writer = writer.get(),
      .settle = &settle_,
      .budget = &keyBudget_,
      .writeError = [errors = platform_.errors](const std::string& line) { *errors << line; }});
  coordinator->connect(coordinatorHooks());
  coordinator->setTabIsOwed(thenTab->isOwed());

  std::weak_ptr<PasteCoordinator> weak = coordinator;
  environment->attachCoordinator(EnvironmentModel::Coordinator{
      .start =
          [weak] {
            if (auto c = weak.lock()) c->start();
          },
      .stop =
          [weak] {
            if (auto c = weak.lock()) c->stop();
          },
      .keyTap = [weak]() -> std::optional<EnvironmentModel::Coordinator::KeyTap> {
        auto c = weak.lock();
        if (!c || !c->keyTap()) return std::nullopt;
        return EnvironmentModel::Coordinator::KeyTap{.isRunning = c->keyTap()->isRunning(),
                                                     .isEnabled = c->keyTap()->isEnabled()};
      },
      .settleMilliseconds =
          [weak] {
            auto c = weak.lock();
            return static_cast<int>(c ? c->settleMilliseconds()
                                      : PasteCoordinator::defaultSettleMilliseconds);
          },
  });
  notif->keyboardServiceTakesEscape = [this, alive = std::weak_ptr(alive_)] {
    return !alive.expired() && tapTellsOfKeys();
  };
}

PasteCoordinator::Hooks AppState::coordinatorHooks() {
  platform::Queue& main = platform_.executor->main();
  std::weak_ptr<const bool> alive = alive_;
  // Runs `work` on the main thread later, while this state still exists.
  auto later = [&main, alive](std::function<void()> work) {
    main.post([alive, work = std::move(work)] {
      if (!alive.expired()) work();
    });
  };
  auto onMain = [alive](auto work) {
    return [alive, work](auto&&... args) {
      TAVILUNE_CHECK_MAIN_THREAD();
      if (!alive.expired()) work(std::forward<decltype(args)>(args)...);
    };
  };
  auto updateBar = [this] { flow->updateHUD(settingsStore->settings().copyFeedbackEnabled); };
  return PasteCoordinator::Hooks{
      .commands =
          PasteCoordinator::Commands{
              .clearFlow = onMain([this] { flow->clearSequence(); }),
              .setFlowMode = onMain([this](bool on) { flow->setFlowMode(on); }),
              .back = onMain([this] { flow->back(); }),
              .showFlow = onMain([this] { showFlow(true); }),
              .destinationShortcut = onMain([this] { destinations->handleShortcut(); }),
              .stopFills = onMain([this] {
                destinations->mode.stopAsked = true;
                if (forward->isRunning) forward->stopAsked = true;
              }),
              .updateBar = onMain(updateBar),
              .saveSoon = onMain([this] { session->saveSoon(); }),
              .pruneDestination = onMain([this] { destinations->prune(); }),
          },
      .escapeKeyPressed = onMain([this] { notif->escapeKeyPressed(); }),
      .onPasteHandled =
          [this, later](const core::FlowOutcomeKind& outcome) {
            later([this, outcome] { flow->handlePasteOutcome(outcome); });
          },
      .onPasteAllRequested = [this, later] { later([this] { flow->pasteAllTriggered(); }); },
      .onPasteNextRequested =
          [this, alive](std::function<void()> done) {
            if (alive.expired()) return done();
            auto paste = [](FlowModel& flow, std::function<void()> done) -> platform::Task<> {
              co_await flow.pasteNextAndWait();
              done();
            };
            platform::spawn(*platform_.executor, paste(*flow, std::move(done)));
          },
      .hasExternalFrontmostApplication = {},
      .writePreparedPaste = {},
      .onPasteRefused = onMain([this](const Notice& notice) { feedback->present(notice); }),
      .ownWindowTakesPastes = [this, alive] { return !alive.expired() && environment->lessonTakesPastes(); },
      .prepareNextPaste = [this, alive]() -> std::optional<PreparedPaste> {
        TAVILUNE_CHECK_MAIN_THREAD();
        if (alive.expired()) return std::nullopt;
        auto next = flow->nextPaste();
        if (auto* paste = std::get_if<PreparedPaste>(&next)) return *paste;
        return std::nullopt;
      },
      .onPasteLeft =
          [this, later](const PreparedPaste& paste, const std::optional<core::FlowOutcomeKind>& outcome,
                        bool left) { later([this, paste, outcome, left] { flow->pasteLeft(paste, outcome, left); }); },
      .onModifiersWhileTabOwed = onMain([this] { thenTab->modifiersChanged(); }),
      .onPersonKeyWhileTabOwed = onMain([this] { thenTab->personKeyPressed(); }),
      .tabRefusesPaste = [this, alive] {
        TAVILUNE_CHECK_MAIN_THREAD();
        return !alive.expired() && thenTab->refusesAPaste();
      },
      .putBack = {},
      .whileAnswering = {},
  };
}

void AppState::watchUnseenWindows() {
  if (unseenWindows_) return;
  unseenWindows_ = std::make_unique<kit::UnseenWindows::Watch>(
      *platform_.executor, *platform_.windowServer, *platform_.screens, platform_.workspace->ownPid());
  unseenWindows_->start(unseenWindowsEverySeconds);
}

}  // namespace tavilune::app
