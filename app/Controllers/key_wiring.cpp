#include "app/Controllers/key_wiring.h"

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

int64_t KeyWiring::settleMs() const {
  if (app_.environment) {
    if (const auto& coordinator = app_.environment->coordinator()) return coordinator->settleMilliseconds();
  }
  return PasteCoordinator::defaultSettleMilliseconds;
}

std::optional<uint64_t> KeyWiring::seenModifiers() const {
  if (!app_.coordinator) return std::nullopt;
  const auto seen = app_.coordinator->seenModifiers();
  if (!seen) return std::nullopt;
  return *seen & platform::EventFlags::fourModifiers;
}

bool KeyWiring::tapTellsOfKeys() const {
  const auto& coordinator = app_.coordinator;
  if (!coordinator || !coordinator->keyTap()) return false;
  return coordinator->keyTap()->isRunning() && coordinator->keyTap()->isEnabled();
}

TabSenses KeyWiring::tabSenses() {
  AppPlatform& platform = app_.platform_;
  const TabKeystroke::Services services{platform.keys, platform.journal, platform.executor.main()};
  return TabSenses::system(services, platform.workspace, platform.executor.clock(),
                           app_.callbacks_.bind([this] { return seenModifiers(); }),
                           app_.callbacks_.bind([this] { return tapTellsOfKeys(); }));
}

void KeyWiring::makeThenTab() {
  AppPlatform& platform = app_.platform_;
  base::WeakCallbacks& callbacks = app_.callbacks_;
  const AppReplacements& replacements = app_.replacements_;
  app_.thenTab = std::make_unique<ThenTabModel>(ThenTabModel::Needs{.senses = replacements.tabSenses
                                                                                  ? *replacements.tabSenses
                                                                                  : tabSenses(),
                                                                    .timing = AppState::thenTabTiming,
                                                                    .watches = !replacements.tabSenses,
                                                                    .executor = platform.executor,
                                                                    .journal = platform.journal,
                                                                    .keys = platform.keys});
  auto sayOnTheBar = callbacks.bind([this](const kit::NotifNotice& notice) {
    app_.notif->say(notice, static_cast<int64_t>(app_.store->statusView().pending),
                    app_.settingsStore->settings().maxItems);
  });
  const base::WeakCallbacks::Watch watch = callbacks.watch();
  app_.thenTab->connect({
      .isOn =
          [&defaults = platform.defaults, watch](const std::optional<std::string>& bundleID) {
            // Gone: the stored preference still decides.
            const bool switchOn = defaults.boolean(AppState::tabAfterPasteKey);
            if (watch.ownerIsGone()) return switchOn;
            return kit::ThenTab::isOn(switchOn, bundleID, std::set<std::string>{});
          },
      .flowOn = callbacks.bind([this] { return app_.store->isOn(); }),
      .remark = callbacks.bind([this](const std::string& text) { app_.notif->said(text); }),
      .say = sayOnTheBar,
      .onOwedChanged = callbacks.bind([this](bool owed) {
        if (app_.coordinator) app_.coordinator->setTabIsOwed(owed);
      }),
  });
}

void KeyWiring::makeHotKeys() {
  AppPlatform& platform = app_.platform_;
  base::WeakCallbacks& callbacks = app_.callbacks_;
  platform::Published<kit::Tier>& tier = app_.shared_->tier();
  app_.cancellables_.push_back(app_.environment->state().stream().sink(
      platform.executor, [&tier](const kit::EnvironmentState& state) {
        if (tier.value() != state.tier) tier.set(state.tier);
      }));
  app_.hotKeys = std::make_unique<HotKeyWiring>(HotKeyWiring::Needs{
      .hotKeys = platform.hotKeys,
      .executor = platform.executor,
      .layout = platform.keyboardLayout,
      .sleepWake = platform.sleepWake,
      .journal = platform.journal,
      .shortcutManager = *app_.shortcutManager,
      .settings = app_.settingsStore->publishedSettings(),
      .tier = tier});
  app_.hotKeys->connect({
      .flowIsOn = callbacks.bind([this] { return app_.store->isOn(); }),
      .setFlowMode = callbacks.bind([this](bool on) { app_.flow->setFlowMode(on); }),
      .yesKeyPressed = callbacks.bind([this] { app_.notif->yesKeyPressed(); }),
      .runNext = callbacks.bind([this](const std::string& from) { app_.next->run(from); }),
      .showFlow = callbacks.bind([this](bool finding) { app_.showFlow(finding); }),
      .runFromKey = callbacks.bind([this](ShortcutCommand::Value command) {
        if (auto more = moreCommandOf(command)) app_.runFromKey(*more);
      }),
  });
}

void KeyWiring::makeCoordinator() {
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  app_.coordinator = PasteCoordinator::make(PasteCoordinator::Services{
      .executor = platform.executor,
      .keys = platform.keys,
      .workspace = platform.workspace,
      .system = platform.system,
      .journal = platform.journal,
      .shortcutManager = *app_.shortcutManager,
      .flags = {.destinationFillIsOn = app_.destinations->fillIsOn,
                .runElsewhere = app_.destinations->runElsewhere,
                .pileTakesEscape = app_.notif->takesEscapeForTap},
      .store = *app_.store,
      .monitor = app_.monitor,
      .writer = app_.pasteChain_->writer(),
      .settle = shared.settle(),
      .budget = shared.keyBudget(),
      .writeError = [&errors = platform.errors](const std::string& line) { errors << line; }});
  PasteCoordinator::Hooks hooks = coordinatorHooks();
  if (app_.replacements_.coordinatorHooks) app_.replacements_.coordinatorHooks(hooks);
  app_.coordinator->connect(std::move(hooks));
  app_.coordinator->setTabIsOwed(app_.thenTab->isOwed());

  std::weak_ptr<PasteCoordinator> weak = app_.coordinator;
  app_.environment->attachCoordinator(EnvironmentModel::Coordinator{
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
}

PasteCoordinator::Hooks KeyWiring::coordinatorHooks() {
  base::WeakCallbacks& callbacks = app_.callbacks_;
  platform::Queue& main = app_.platform_.executor.main();
  // Runs `work` on the main thread later, while the root still exists.
  auto later = [&callbacks, &main](std::function<void()> work) {
    main.post(callbacks.bind(std::move(work)));
  };
  auto onMain = [&callbacks](auto work) {
    return callbacks.bind([work](auto&&... args) {
      TAVILUNE_CHECK_MAIN_THREAD();
      work(std::forward<decltype(args)>(args)...);
    });
  };
  AppState& app = app_;
  auto updateBar = [&app] { app.flow->updateHUD(app.settingsStore->settings().copyFeedbackEnabled); };
  return PasteCoordinator::Hooks{
      .commands =
          PasteCoordinator::Commands{
              .clearFlow = onMain([&app] { app.flow->clearSequence(); }),
              .setFlowMode = onMain([&app](bool on) { app.flow->setFlowMode(on); }),
              .back = onMain([&app] { app.flow->back(); }),
              .showFlow = onMain([&app] { app.showFlow(true); }),
              .destinationShortcut = onMain([&app] { app.destinations->handleShortcut(); }),
              .stopFills = onMain([&app] {
                app.destinations->mode.stopAsked = true;
                if (app.forward->isRunning) app.forward->stopAsked = true;
              }),
              .updateBar = onMain(updateBar),
              .saveSoon = onMain([&app] { app.session->saveSoon(); }),
              .pruneDestination = onMain([&app] { app.destinations->prune(); }),
          },
      .escapeKeyPressed = onMain([&app] { app.notif->escapeKeyPressed(); }),
      .onPasteHandled =
          [&app, later](const core::FlowOutcomeKind& outcome) {
            later([&app, outcome] { app.flow->handlePasteOutcome(outcome); });
          },
      .onPasteAllRequested = [&app, later] { later([&app] { app.flow->pasteAllTriggered(); }); },
      .onPasteNextRequested =
          [&app, watch = callbacks.watch()](PasteboardWriter::Settle settle, std::function<void()> done) {
            if (watch.ownerIsGone()) return done();
            auto paste = [](FlowModel& flow, PasteboardWriter::Settle settle,
                            std::function<void()> done) -> platform::Task<> {
              co_await flow.pasteNextAndWait(settle);
              done();
            };
            platform::spawn(app.platform_.executor, paste(*app.flow, settle, std::move(done)));
          },
      .onPasteRefused = onMain([&app](const Notice& notice) { app.feedback->present(notice); }),
      .ownWindowTakesPastes = callbacks.bind([&app] { return app.environment->lessonTakesPastes(); }),
      .prepareNextPaste = callbacks.bind([&app]() -> std::optional<PreparedPaste> {
        TAVILUNE_CHECK_MAIN_THREAD();
        auto next = app.flow->nextPaste();
        if (auto* paste = std::get_if<PreparedPaste>(&next)) return *paste;
        return std::nullopt;
      }),
      .onPasteLeft =
          [&app, later](const PreparedPaste& paste, const std::optional<core::FlowOutcomeKind>& outcome,
                        bool left) { later([&app, paste, outcome, left] { app.flow->pasteLeft(paste, outcome, left); }); },
      .onModifiersWhileTabOwed = onMain([&app] { app.thenTab->modifiersChanged(); }),
      .onPersonKeyWhileTabOwed = onMain([&app] { app.thenTab->personKeyPressed(); }),
      .tabRefusesPaste = callbacks.bind([&app] {
        TAVILUNE_CHECK_MAIN_THREAD();
        return app.thenTab->refusesAPaste();
      }),
      .whileAnswering = [] {},
  };
}

}  // namespace tavilune::app
