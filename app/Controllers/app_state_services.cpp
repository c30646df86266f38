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
  // The two command sets are matched by their raw values, so a hot key counts as a More command
  // when kit::moreCommand knows its raw value.
  return kit::moreCommand(ShortcutCommand(command).rawValue());
}

}  // namespace

// Builds a new probe at each call, so a caller that keeps one, as makeFills does for `canFill`,
// has its own copy.
SystemProbe AppState::probe() {
  // The paste-access probe reads under the pasteboard lock, taken within the
  // main thread's limit; busy keeps its last reading.
  auto underPasteboardLock = callbacks_.bind(
      [this](const std::function<int64_t()>& read) -> std::optional<int64_t> {
        auto hold = pasteboardAccess_.hold();
        if (!hold) return std::nullopt;
        return read();
      });
  SystemProbe probe = SystemProbe::live(platform_.system, platform_.workspace, focused_,
                                        std::move(underPasteboardLock));
  // Runs on the finished live probe, so a replacement can change some of its readings and leave
  // the others live.
  if (replacements_.probe) replacements_.probe(probe);
  return probe;
}

// The general pasteboard is the clipboard shared with other applications. In the unseen-windows
// mode the paste chain works on a separate one, so what the person has copied is left as it was.
platform::Pasteboard& AppState::pasteboard() {
  if (platform_.unseenWindows) return platform_.pasteboards.unique();
  return platform_.pasteboards.general();
}

// Can be asked at an early stage: while there is no environment, or before makeCoordinator has
// attached the coordinator to it, the answer is the default. The transactor asks through a
// callback, so it follows the coordinator's value later on.
int64_t AppState::settleMs() const {
  if (environment) {
    if (const auto& coordinator = environment->coordinator()) return coordinator->settleMilliseconds();
  }
  return PasteCoordinator::defaultSettleMilliseconds;
}

// Made in the order the parts need each other: the delivery comes last because it is given the
// transactor, the writer and the keystroke. The monitor and the shortcut manager are dereferenced,
// so they must be there already; the coordinator is not, and is looked up when it is needed.
void AppState::makePasteChain() {
  platform::Executor& executor = platform_.executor;
  transactor_ = std::make_unique<kit::PasteTransactor>(kit::PasteTransactor::Needs{
      .settle = settle_,
      .settleMs = [this] { return settleMs(); },
      .journal = platform_.journal,
      .sleep = [&executor](int64_t ms, std::function<void()> resume) {
        // A negative wait becomes 0, and the work still goes through the main queue instead of
        // being called from here.
        executor.main().postAfter(std::chrono::milliseconds(std::max<int64_t>(ms, 0)),
                                  std::move(resume));
      }});
  writer = std::make_unique<PasteboardWriter>(PasteboardWriter::Needs{
      .pasteboard = pasteboard(),
      .access = pasteboardAccess_,
      .carbon = carbon_,
      .files = fileValidation_,
      .journal = platform_.journal,
      .clock = executor.clock(),
      .notifications = platform_.localNotifications});
  keystroke = std::make_unique<PasteKeystroke>(
      PasteKeystroke::Needs{.keys = platform_.keys,
                            .journal = platform_.journal,
                            .main = executor.main(),
                            .shortcuts = *shortcutManager});
  keystroke->tapSays = callbacks_.bind([this]() -> std::optional<uint64_t> {
    TAVILUNE_CHECK_MAIN_THREAD();
    return seenModifiers();
  });
  delivery = std::make_unique<PasteDelivery>(PasteDelivery::Needs{.monitor = *monitor,
                                                                  .writer = *writer,
                                                                  .keystroke = *keystroke,
                                                                  .access = pasteboardAccess_,
                                                                  .pasteboard = pasteboard(),
                                                                  .transactor = *transactor_});
}

// No value means the modifiers are not known, because there is no coordinator or it has no
// reading. That differs from 0, which says that none of the four is down. The mask drops the other
// bits of the event flags, so callers can compare the result with 0.
std::optional<uint64_t> AppState::seenModifiers() const {
  if (!coordinator) return std::nullopt;
  const auto seen = coordinator->seenModifiers();
  if (!seen) return std::nullopt;
  return *seen & platform::EventFlags::fourModifiers;
}

// Both tests are needed: macOS can disable an event tap that still exists, and no keys come
// through it then. Before the first startServices there is no coordinator, and the answer is
// false.
bool AppState::tapTellsOfKeys() const {
  if (!coordinator || !coordinator->keyTap()) return false;
  return coordinator->keyTap()->isRunning() && coordinator->keyTap()->isEnabled();
}

TabSenses AppState::tabSenses() {
  const TabKeystroke::Services services{platform_.keys, platform_.journal, platform_.executor.main()};
  return TabSenses::system(services, platform_.workspace, platform_.executor.clock(),
                           callbacks_.bind([this] { return seenModifiers(); }),
                           callbacks_.bind([this] { return tapTellsOfKeys(); }));
}

// With replaced senses the model is told not to watch, and the system senses are not built at all.
void AppState::makeThenTab() {
  thenTab = std::make_unique<ThenTabModel>(ThenTabModel::Needs{.senses = replacements_.tabSenses
                                                                             ? *replacements_.tabSenses
                                                                             : tabSenses(),
                                                               .timing = thenTabTiming,
                                                               .watches = !replacements_.tabSenses,
                                                               .executor = platform_.executor,
                                                               .journal = platform_.journal,
                                                               .keys = platform_.keys});
  // The bar and the store are looked up when a notice is said, not now, so the bar need not exist
  // yet when this callback is made.
  auto sayOnTheBar = callbacks_.bind([this](const kit::NotifNotice& notice) {
    notif->say(notice, static_cast<int64_t>(store->statusView().pending),
               settingsStore->settings().maxItems);
  });
  // `isOn` has to give an answer even when this state is gone, so it tests the watch itself
  // instead of being bound like the callbacks after it.
  const base::WeakCallbacks::Watch watch = callbacks_.watch();
  thenTab->connect({
      .isOn =
          [this, watch](const std::optional<std::string>& bundleID) {
            // Gone: the stored preference still decides.
            const bool switchOn = platform_.defaults.boolean(tabAfterPasteKey);
            if (watch.ownerIsGone()) return switchOn;
            return kit::ThenTab::isOn(switchOn, bundleID, std::set<std::string>{});
          },
      .flowOn = callbacks_.bind([this] { return store->isOn(); }),
      .remark = callbacks_.bind([this](const std::string& text) { notif->said(text); }),
      .say = sayOnTheBar,
      .onOwedChanged = callbacks_.bind([this](bool owed) {
        // Before the first startServices there is nobody to tell. makeCoordinator makes up for it
        // by passing on the present value once the coordinator exists.
        if (coordinator) coordinator->setTabIsOwed(owed);
      }),
  });
}

void AppState::makeHotKeys() {
  cancellables_.push_back(environment->state().stream().sink(
      platform_.executor, [this](const kit::EnvironmentState& state) {
        // The environment's state also changes for reasons other than the tier. Comparing first
        // keeps those changes from reaching the hot keys as a change of tier.
        if (tier_.value() != state.tier) tier_.set(state.tier);
      }));
  hotKeys = std::make_unique<HotKeyWiring>(HotKeyWiring::Needs{
      .hotKeys = platform_.hotKeys,
      .executor = platform_.executor,
      .layout = platform_.keyboardLayout,
      .sleepWake = platform_.sleepWake,
      .journal = platform_.journal,
      .shortcutManager = *shortcutManager,
      .settings = settingsStore->publishedSettings(),
      .tier = tier_});
  // Connected after the wiring is made. The models are reached when a key is pressed, so the Flow,
  // the bar and the Next command may be made later than this, but before the first press.
  hotKeys->connect({
      .flowIsOn = callbacks_.bind([this] { return store->isOn(); }),
      .setFlowMode = callbacks_.bind([this](bool on) { flow->setFlowMode(on); }),
      .yesKeyPressed = callbacks_.bind([this] { notif->yesKeyPressed(); }),
      .runNext = callbacks_.bind([this](const std::string& from) { next->run(from); }),
      .showFlow = callbacks_.bind([this](bool finding) { showFlow(finding); }),
      .runFromKey = callbacks_.bind([this](ShortcutCommand::Value command) {
        // A key that names no More command is dropped here without a journal line; the others pass
        // the refusal test in runFromKey.
        if (auto more = moreCommandOf(command)) runFromKey(*more);
      }),
  });
}

// The number has no meaning of its own: going from 7 to 8 is the signal. The feedback, the
// environment, the destinations and the Flow are dereferenced to subscribe, so this comes after
// they are made.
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

// Called from startServices, whose flag lets it run once. The flags and the models it passes on
// are read from the destinations, the bar and the paste chain, so these must exist. The hooks are
// connected before the environment gets the doors to start the coordinator, so it does not start
// without them.
void AppState::makeCoordinator() {
  platform::Executor& executor = platform_.executor;
  coordinator = PasteCoordinator::make(PasteCoordinator::Services{
      .executor = executor,
      .keys = platform_.keys,
      .workspace = platform_.workspace,
      .system = platform_.system,
      .journal = platform_.journal,
      .shortcutManager = *shortcutManager,
      .flags = {.destinationFillIsOn = destinations->fillIsOn,
                .runElsewhere = destinations->runElsewhere,
                .pileTakesEscape = notif->takesEscapeForTap},
      .store = *store,
      .monitor = monitor,
      .writer = *writer,
      .settle = settle_,
      .budget = keyBudget_,
      .writeError = [&errors = platform_.errors](const std::string& line) { errors << line; }});
  PasteCoordinator::Hooks hooks = coordinatorHooks();
  // The replacement gets the complete set of hooks and may change single ones before they are
  // connected.
  if (replacements_.coordinatorHooks) replacements_.coordinatorHooks(hooks);
  coordinator->connect(std::move(hooks));
  // A Tab may have become owed before there was a coordinator to tell, as the model's own callback
  // skips a null one.
  coordinator->setTabIsOwed(thenTab->isOwed());

  // The environment's doors hold the coordinator weakly, so they do not keep it alive. Once it is
  // gone, start and stop do nothing, the key tap has no value and the settle time is the default.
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
        // A snapshot of the tap's two states, taken anew at each question; the environment holds
        // no pointer to the tap itself.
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
}

// The hooks answer in different ways, and the choice matters. `onMain` does its work within the
// call and must be called on the main thread. `later` may be used where the work should not run
// inside the coordinator's own call: it posts to the main queue. Hooks that return a value are
// bound directly, so the coordinator has its answer at once.
PasteCoordinator::Hooks AppState::coordinatorHooks() {
  platform::Queue& main = platform_.executor.main();
  // Runs `work` on the main thread later, while this state still exists.
  auto later = [this, &main](std::function<void()> work) {
    // Bound before it is posted, so work still in the queue when this state goes does nothing when
    // its turn comes.
    main.post(callbacks_.bind(std::move(work)));
  };
  auto onMain = [this](auto work) {
    return callbacks_.bind([work](auto&&... args) {
      // Checks the thread and does not change it: a call from another thread is stopped here
      // before it reaches the models.
      TAVILUNE_CHECK_MAIN_THREAD();
      work(std::forward<decltype(args)>(args)...);
    });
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
            // The outcome is captured by value, because the reference is good for the length of
            // the call and the work runs after it.
            later([this, outcome] { flow->handlePasteOutcome(outcome); });
          },
      .onPasteAllRequested = [this, later] { later([this] { flow->pasteAllTriggered(); }); },
      .onPasteNextRequested =
          [this, watch = callbacks_.watch()](PasteboardWriter::Settle settle, std::function<void()> done) {
            // `done` has to be called even when this state is gone, since the caller is waiting
            // for it. A plain bound callback would do nothing and leave it waiting, so the watch
            // is tested by hand.
            if (watch.ownerIsGone()) return done();
            // The coroutine captures nothing and takes what it needs as parameters, which are kept
            // in its own frame. Captures would belong to the lambda object, which ends with this
            // hook while the task may still be suspended. The Flow is taken by reference and so
            // has to outlive the task.
            auto paste = [](FlowModel& flow, PasteboardWriter::Settle settle,
                            std::function<void()> done) -> platform::Task<> {
              co_await flow.pasteNextAndWait(settle);
              done();
            };
            platform::spawn(platform_.executor, paste(*flow, settle, std::move(done)));
          },
      .onPasteRefused = onMain([this](const Notice& notice) { feedback->present(notice); }),
      .ownWindowTakesPastes = callbacks_.bind([this] { return environment->lessonTakesPastes(); }),
      .prepareNextPaste = callbacks_.bind([this]() -> std::optional<PreparedPaste> {
        TAVILUNE_CHECK_MAIN_THREAD();
        // nextPaste can also give something other than a prepared paste. That becomes no value
        // here, which tells the coordinator that there is nothing prepared to paste.
        auto next = flow->nextPaste();
        if (auto* paste = std::get_if<PreparedPaste>(&next)) return *paste;
        return std::nullopt;
      }),
      .onPasteLeft =
          [this, later](const PreparedPaste& paste, const std::optional<core::FlowOutcomeKind>& outcome,
                        bool left) { later([this, paste, outcome, left] { flow->pasteLeft(paste, outcome, left); }); },
      .onModifiersWhileTabOwed = onMain([this] { thenTab->modifiersChanged(); }),
      .onPersonKeyWhileTabOwed = onMain([this] { thenTab->personKeyPressed(); }),
      .tabRefusesPaste = callbacks_.bind([this] {
        // The answer is read straight from the model and returned in the same call, so it cannot
        // be posted to the main thread and has to be asked for there.
        TAVILUNE_CHECK_MAIN_THREAD();
        return thenTab->refusesAPaste();
      }),
      .whileAnswering = [] {},
  };
}

void AppState::watchUnseenWindows() {
  // A second call keeps the watch that is already running instead of starting another beside it.
  if (unseenWindows_) return;
  unseenWindows_ = std::make_unique<kit::UnseenWindows::Watch>(
      platform_.executor, platform_.windowServer, platform_.screens, platform_.workspace.ownPid());
  unseenWindows_->start(unseenWindowsEverySeconds);
}

}  // namespace tavilune::app
