/*
 * Joins the keyboard to the models: hot keys and the key tap call in through hooks, and the
 * models' answers decide what happens to a paste. `makeThenTab` has to come before
 * `makeCoordinator`, which reads whether a Tab is owed. The coordinator slot is the shared state:
 * it is empty until `makeCoordinator` fills it, so the readings and the Tab hooks allow for its
 * absence. A paste that leaves goes from the coordinator to the Flow, and a Tab then owed comes
 * back as a flag on the coordinator. Hooks look their models up in the root's slots when called,
 * not when connected.
 */
#include "app/Controllers/key_wiring.h"

#include <set>

#include "app/Controllers/paste_chain.h"
#include "app/Controllers/shared_services.h"
#include "app/Features/destination_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/feedback.h"
#include "app/Features/fill_forward_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Features/session_persister.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "kit/Interface/more_menu.h"
#include "kit/Paste/then_tab.h"

namespace tavilune::app {

namespace {

// A pressed hot key's command as the More menu names it; none for the keys
// that are not More commands.
std::optional<kit::MoreCommand> moreCommandOf(ShortcutCommand::Value command) {
  // The two command types meet in their raw values: a shortcut is a More command exactly when
  // `kit::moreCommand` knows its raw value.
  return kit::moreCommand(ShortcutCommand(command).rawValue());
}

}  // namespace

// Asks through the callbacks that `makeCoordinator` attached to the environment. With no
// environment, or nothing attached to it yet, the default answers.
int64_t KeyWiring::settleMs() const {
  if (needs_.environment) {
    if (const auto& coordinator = needs_.environment->coordinator()) return coordinator->settleMilliseconds();
  }
  return PasteCoordinator::defaultSettleMilliseconds;
}

// None and zero differ: none means no reading yet, zero means a reading with none of the four
// modifiers down. Other flag bits are masked off, so they cannot make two equal chords look
// different.
std::optional<uint64_t> KeyWiring::seenModifiers() const {
  if (!needs_.coordinator) return std::nullopt;
  const auto seen = needs_.coordinator->seenModifiers();
  if (!seen) return std::nullopt;
  return *seen & platform::EventFlags::fourModifiers;
}

// A missing coordinator, a missing tap and a disabled tap all answer false, so callers need not
// tell them apart.
bool KeyWiring::tapTellsOfKeys() const {
  const auto& coordinator = needs_.coordinator;
  if (!coordinator || !coordinator->keyTap()) return false;
  return coordinator->keyTap()->isEnabled();
}

TabSenses KeyWiring::tabSenses() {
  AppPlatform& platform = needs_.platform;
  const TabKeystroke::Services services{platform.keys, platform.journal, platform.executor.main()};
  // The two readings are passed as calls and not as values, so senses made before the coordinator
  // pick it up as soon as its slot is filled.
  return TabSenses::system(services, platform.workspace, platform.executor.clock(),
                           needs_.callbacks.bind([this] { return seenModifiers(); }),
                           needs_.callbacks.bind([this] { return tapTellsOfKeys(); }));
}

void KeyWiring::makeThenTab() {
  AppPlatform& platform = needs_.platform;
  base::WeakCallbacks& callbacks = needs_.callbacks;
  const AppReplacements& replacements = needs_.replacements;
  // Replacement senses also switch `watches` off; the live senses leave it on.
  needs_.thenTab = std::make_unique<ThenTabModel>(ThenTabModel::Needs{.senses = replacements.tabSenses
                                                                                  ? *replacements.tabSenses
                                                                                  : tabSenses(),
                                                                    .timing = thenTabTiming,
                                                                    .watches = !replacements.tabSenses,
                                                                    .executor = platform.executor,
                                                                    .journal = platform.journal,
                                                                    .keys = platform.keys});
  // The pending count and the limit are read when the notice is said, so the bar gets the numbers
  // of that moment.
  auto sayOnTheBar = callbacks.bind([this](const kit::NotifNotice& notice) {
    needs_.notif->say(notice, static_cast<int64_t>(needs_.store->statusView().pending),
                    needs_.settingsStore->settings().maxItems);
  });
  // `isOn` must return an answer even after the root is gone, so it carries a watch to test for
  // itself instead of being bound like its neighbours. The defaults are captured directly for the
  // same reason: reaching them through `this` would not be possible then.
  const base::WeakCallbacks::Watch watch = callbacks.watch();
  needs_.thenTab->connect({
      .isOn =
          [&defaults = platform.defaults, watch](const std::optional<std::string>& bundleID) {
            // Gone: the stored preference still decides.
            const bool switchOn = defaults.boolean(tabAfterPasteKey);
            if (watch.ownerIsGone()) return switchOn;
            return kit::ThenTab::isOn(switchOn, bundleID, std::set<std::string>{});
          },
      .flowOn = callbacks.bind([this] { return needs_.store->isOn(); }),
      .remark = callbacks.bind([this](const std::string& text) { needs_.notif->said(text); }),
      .say = sayOnTheBar,
      .onOwedChanged = callbacks.bind([this](bool owed) {
        // A Tab may become owed before there is a coordinator. That change is skipped here and
        // made good in `makeCoordinator`, which passes on the current state.
        if (needs_.coordinator) needs_.coordinator->setTabIsOwed(owed);
      }),
  });
}

void KeyWiring::makeHotKeys() {
  AppPlatform& platform = needs_.platform;
  base::WeakCallbacks& callbacks = needs_.callbacks;
  platform::Published<kit::Tier>& tier = needs_.shared.tier();
  // The root keeps the subscription; without a holder the tier would stop following the
  // environment.
  hooks_.keep(needs_.environment->state().stream().sink(
      platform.executor, [&tier](const kit::EnvironmentState& state) {
        // The environment's state can change while its tier stays the same. Comparing first spares
        // the tier's followers, the hot keys among them, a publication with nothing new.
        if (tier.value() != state.tier) tier.set(state.tier);
      }));
  // Takes the published settings and tier themselves, not their present values, so later changes
  // can reach the hot keys.
  needs_.hotKeys = std::make_unique<HotKeyWiring>(HotKeyWiring::Needs{
      .hotKeys = platform.hotKeys,
      .executor = platform.executor,
      .layout = platform.keyboardLayout,
      .sleepWake = platform.sleepWake,
      .journal = platform.journal,
      .shortcutManager = *needs_.shortcutManager,
      .settings = needs_.settingsStore->publishedSettings(),
      .tier = tier});
  needs_.hotKeys->connect({
      .flowIsOn = callbacks.bind([this] { return needs_.store->isOn(); }),
      .setFlowMode = callbacks.bind([this](bool on) { needs_.flow->setFlowMode(on); }),
      .yesKeyPressed = callbacks.bind([this] { needs_.notif->yesKeyPressed(); }),
      .runNext = callbacks.bind([this](const std::string& from) { needs_.next->run(from); }),
      .showFlow = callbacks.bind([this](bool finding) { hooks_.showFlow(finding); }),
      .runFromKey = callbacks.bind([this](ShortcutCommand::Value command) {
        // A key with no More command ends here without effect.
        if (auto more = moreCommandOf(command)) hooks_.runFromKey(*more);
      }),
  });
}

// `shortcutManager`, `destinations`, `notif`, `store`, `pasteChain`, `thenTab` and `environment`
// are all dereferenced here and must exist first. The order inside matters too: make, connect the
// hooks, pass on the owed Tab, and only then let the environment start it.
void KeyWiring::makeCoordinator() {
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  needs_.coordinator = PasteCoordinator::make(PasteCoordinator::Services{
      .executor = platform.executor,
      .keys = platform.keys,
      .workspace = platform.workspace,
      .system = platform.system,
      .journal = platform.journal,
      .shortcutManager = *needs_.shortcutManager,
      .flags = {.destinationFillIsOn = needs_.destinations->fillIsOn,
                .runElsewhere = needs_.destinations->runElsewhere,
                .pileTakesEscape = needs_.notif->takesEscapeForTap},
      .store = *needs_.store,
      .monitor = needs_.monitor,
      .writer = needs_.pasteChain->writer(),
      .settle = shared.settle(),
      .budget = shared.keyBudget(),
      .writeError = [&errors = platform.errors](const std::string& line) { errors << line; }});
  PasteCoordinator::Hooks hooks = coordinatorHooks();
  // The replacement edits the finished hooks in place. It has to come before `connect`, which
  // takes them by move.
  if (needs_.replacements.coordinatorHooks) needs_.replacements.coordinatorHooks(hooks);
  needs_.coordinator->connect(std::move(hooks));
  // Catches up with a Tab that became owed while the slot was still empty, as `onOwedChanged`
  // reports only changes.
  needs_.coordinator->setTabIsOwed(needs_.thenTab->isOwed());

  // The environment's closures hold the coordinator weakly, so they do not keep it alive. Once it
  // is gone, start and stop do nothing, the tap reads as off and the settle time falls back to the
  // default.
  std::weak_ptr<PasteCoordinator> weak = needs_.coordinator;
  needs_.environment->attachCoordinator(EnvironmentModel::Coordinator{
      .start =
          [weak] {
            if (auto c = weak.lock()) c->start();
          },
      .stop =
          [weak] {
            if (auto c = weak.lock()) c->stop();
          },
      .tapIsOn =
          [weak] {
            // The locked pointer is held through all three tests, so the coordinator cannot go
            // away between them.
            auto c = weak.lock();
            return c && c->keyTap() && c->keyTap()->isEnabled();
          },
      .settleMilliseconds =
          [weak] {
            auto c = weak.lock();
            return static_cast<int>(c ? c->settleMilliseconds()
                                      : PasteCoordinator::defaultSettleMilliseconds);
          },
  });
}

// Hooks come in two kinds. `onMain` does the work inside the caller's call and checks that this is
// the main thread; `later` queues it, so the coordinator's call returns before the Flow acts.
// Hooks that return an answer cannot be queued and are bound directly.
PasteCoordinator::Hooks KeyWiring::coordinatorHooks() {
  base::WeakCallbacks& callbacks = needs_.callbacks;
  platform::Queue& main = needs_.platform.executor.main();
  // Runs `work` on the main thread later, while the root still exists.
  auto later = [&callbacks, &main](std::function<void()> work) {
    // Bound before it is posted, so work still waiting in the queue when the root goes is dropped.
    main.post(callbacks.bind(std::move(work)));
  };
  auto onMain = [&callbacks](auto work) {
    return callbacks.bind([work](auto&&... args) {
      TAVILUNE_CHECK_MAIN_THREAD();
      work(std::forward<decltype(args)>(args)...);
    });
  };
  // The feedback setting is read at each update, so a change to it needs no new connection.
  auto updateBar = [this] { needs_.flow->updateHUD(needs_.settingsStore->settings().copyFeedbackEnabled); };
  return PasteCoordinator::Hooks{
      .commands =
          PasteCoordinator::Commands{
              .clearFlow = onMain([this] { needs_.flow->clearSequence(); }),
              .setFlowMode = onMain([this](bool on) { needs_.flow->setFlowMode(on); }),
              .back = onMain([this] { needs_.flow->back(); }),
              .showFlow = onMain([this] { hooks_.showFlow(true); }),
              .destinationShortcut = onMain([this] { needs_.destinations->handleShortcut(); }),
              .stopFills = onMain([this] {
                // Stopping only raises flags. Destination Mode is flagged whether or not it is
                // filling, Fill Forward only during a run.
                needs_.destinations->mode.stopAsked = true;
                if (needs_.forward->isRunning) needs_.forward->stopAsked = true;
              }),
              .updateBar = onMain(updateBar),
              .saveSoon = onMain([this] { needs_.session->saveSoon(); }),
              .pruneDestination = onMain([this] { needs_.destinations->prune(); }),
          },
      .escapeKeyPressed = onMain([this] { needs_.notif->escapeKeyPressed(); }),
      .onPasteHandled =
          [this, later](const core::FlowOutcomeKind& outcome) {
            // The outcome is captured by value: the reference belongs to the caller and may be
            // gone when the queued work runs.
            later([this, outcome] { needs_.flow->handlePasteOutcome(outcome); });
          },
      .onPasteAllRequested = [this, later] { later([this] { needs_.flow->pasteAllTriggered(); }); },
      .onPasteNextRequested =
          [this, watch = callbacks.watch()](PasteboardWriter::Settle settle, std::function<void()> done) {
            // The caller waits for `done`, so it is called even when the root is gone. A bound
            // hook would drop the call, and `done` with it.
            if (watch.ownerIsGone()) return done();
            // Everything the coroutine needs comes in as a parameter, because parameters are kept
            // in its frame while captures would die with this local closure at the first
            // suspension. The Flow is passed by reference and has to outlive the paste.
            auto paste = [](FlowModel& flow, PasteboardWriter::Settle settle,
                            std::function<void()> done) -> platform::Task<> {
              platform::Task<> pasting = flow.pasteNextAndWait(settle);
              co_await std::move(pasting);
              // Reached after the awaited paste has ended, so the caller goes on no earlier than
              // that.
              done();
            };
            platform::spawn(needs_.platform.executor, paste(*needs_.flow, settle, std::move(done)));
          },
      .onPasteRefused = onMain([this](const Notice& notice) { needs_.feedback->present(notice); }),
      .ownWindowTakesPastes = callbacks.bind([this] { return needs_.environment->lessonTakesPastes(); }),
      .prepareNextPaste = callbacks.bind([this]() -> std::optional<PreparedPaste> {
        TAVILUNE_CHECK_MAIN_THREAD();
        // Whatever else `nextPaste` may return is reduced to none: the coordinator learns that
        // there is nothing to paste, not why.
        auto next = needs_.flow->nextPaste();
        if (auto* paste = std::get_if<PreparedPaste>(&next)) return *paste;
        return std::nullopt;
      }),
      .onPasteLeft =
          [this, later](const PreparedPaste& paste, const std::optional<core::FlowOutcomeKind>& outcome,
                        bool left) { later([this, paste, outcome, left] { needs_.flow->pasteLeft(paste, outcome, left); }); },
      .onModifiersWhileTabOwed = onMain([this] { needs_.thenTab->modifiersChanged(); }),
      .onPersonKeyWhileTabOwed = onMain([this] { needs_.thenTab->personKeyPressed(); }),
      .tabRefusesPaste = callbacks.bind([this] {
        // The coordinator needs this answer before it lets a paste through. With "Ada" just pasted
        // and Command still down, a second ⌘V is swallowed until the Tab has been pressed.
        TAVILUNE_CHECK_MAIN_THREAD();
        return needs_.thenTab->refusesAPaste();
      }),
      .whileAnswering = [] {},
  };
}

}  // namespace tavilune::app
