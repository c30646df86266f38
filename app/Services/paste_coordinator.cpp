// The coordinator's life and its main-thread side: its parts made, starting
// and stopping the tap, the main thread's answer to a hop and what a late one
// undoes, and the configured chords. The paste chord itself is in
// paste_coordinator_chord.cpp.
#include "app/Services/paste_coordinator.h"

#include "app/Services/key_tags.h"

namespace tavilune::app {

namespace {
using platform::EventType;
using platform::KeyEvent;
}  // namespace

// Builds the coordinator, runs its key tap and answers on the main thread what the tap's gate
// asks. The order is make(), connect(), start(); start() checks that the hooks are there. A key
// goes from the tap to gate(), which can ask answerOnMain(); that runs handleEvent(), where the
// paste chord is tried before the shortcuts. An answer is the event to let it go on, or nothing to
// swallow it. Tasks started during such a hop wait in hopTasks_ and share a cancelled flag,
// through which answeredTooLate() can call them off.
std::shared_ptr<PasteCoordinator> PasteCoordinator::make(Services services) {
  auto coordinator = std::shared_ptr<PasteCoordinator>(new PasteCoordinator(std::move(services)));
  // Can't be done in the constructor: weak_from_this() is empty until a shared_ptr owns the
  // object, and the weak hooks would then do nothing.
  coordinator->makeParts();
  std::weak_ptr<PasteCoordinator> weak = coordinator;
  // Set up after the parts, as the sink uses gate_. Only a change of the flag gets through: on,
  // on, off reaches the gate as on, off.
  coordinator->flowWatch_ =
      coordinator->services_.store.state()
          .stream()
          .map([](const PasteFlowStore::State& state) { return state.statusView.enabled; })
          .removeDuplicates()
          .sink(coordinator->services_.executor, [weak](const bool& on) {
            if (auto self = weak.lock()) self->gate_->setFlowOn(on);
          });
  return coordinator;
}

PasteCoordinator::PasteCoordinator(Services services) : services_(std::move(services)) {
  const Services& s = services_;
  // start() calls writeError without testing it, so a missing one is caught here.
  TAVILUNE_CHECK(s.monitor && s.writeError);
}

void PasteCoordinator::makeParts() {
  // What the parts post, and a hop's answer, may come after the coordinator
  // is gone: those hooks hold it weakly and never reach it through `this`.
  std::weak_ptr<PasteCoordinator> weak = weak_from_this();
  auto toMain = [weak, &main = services_.executor.main()](std::function<void()> work) {
    main.post([weak, work = std::move(work)] {
      // Held while the work runs, as it may be the last hold.
      if (const auto self = weak.lock()) work();
    });
  };
  // Made before the gate, which is handed a reference to it. Members are destroyed in reverse
  // order, so the gate also goes first.
  held_ = std::make_unique<HeldKeys>(
      services_, HeldKeys::Hooks{
                     .toMain = toMain,
                     .pasteHeld = [this](const HeldKeys::Key& key,
                                         std::function<void()> resume) { return pasteHeld(key, std::move(resume)); },
                     .handle = [this](const KeyEvent& event) { return handleEvent(event); },
                     .keyUpIsSpent =
                         [this](int64_t keyCode) {
                           // Only the release the machine is waiting for is reported to it and
                           // counted as spent; any other key-up is left alone.
                           if (pasteKey_.spentHeldKeyUp() != keyCode) return false;
                           pasteKey_.heldKeyUp(keyCode);
                           return true;
                         },
                     .flushed = [this] { pasteKey_.heldKeysFlushed(); },
                     .refuse = [this](const std::string& reason) { refuse(reason, Notice::pasteNotSent); },
                 });
  gate_ = std::make_unique<PasteTapGate>(
      services_, *held_, settleMilliseconds_,
      PasteTapGate::Hooks{
          .toMain = toMain,
          .connected = [this] { return connected_; },
          .tapIsOff = [this] { return keyTap_ && !keyTap_->isEnabled(); },
          .answerOnMain =
              [weak](const KeyEvent& event) {
                // With the coordinator gone the event goes on unchanged, and the answer carries no
                // cancelled flag, which is why answeredTooLate() tests for one.
                if (auto self = weak.lock()) return self->answerOnMain(event);
                return GateAnswer{.event = event, .forwardedPress = std::nullopt, .cancelled = {}};
              },
          .answeredTooLate =
              [weak](const GateAnswer& late, bool paste) {
                if (auto self = weak.lock()) self->answeredTooLate(late, paste);
              },
          .tapSwitchedOff = [this](const KeyEvent& event) { handleEvent(event); },
          .modifiersWhileTabOwed = [this] { hooks_.onModifiersWhileTabOwed(); },
          .personKeyWhileTabOwed = [this] { hooks_.onPersonKeyWhileTabOwed(); },
          .escapeKeyPressed = [this] { hooks_.escapeKeyPressed(); },
          .mainWasBusy = [this] { refuse("mainBusy", Notice::pasteNotSent); },
      });
}

void PasteCoordinator::connect(Hooks hooks) {
  // The tap thread reads the hooks without a lock: they are set before it exists.
  TAVILUNE_CHECK(!keyTap_);
  // All thirteen are required, as they are called later without a test; an empty one would throw
  // in the middle of a key press.
  TAVILUNE_CHECK(hooks.commands && hooks.escapeKeyPressed && hooks.onPasteHandled &&
                 hooks.onPasteAllRequested && hooks.onPasteNextRequested &&
                 hooks.onPasteRefused && hooks.ownWindowTakesPastes && hooks.prepareNextPaste &&
                 hooks.onPasteLeft && hooks.onModifiersWhileTabOwed &&
                 hooks.onPersonKeyWhileTabOwed && hooks.tabRefusesPaste && hooks.whileAnswering);
  hooks_ = std::move(hooks);
  connected_ = true;
}

// Does nothing while a tap exists. When access is missing or the tap can't be made, keyTap_ stays
// empty, so a later call tries again from the top.
void PasteCoordinator::start() {
  TAVILUNE_CHECK(connected_);
  if (keyTap_) return;
  auto log = [this](const std::string& line) {
    services_.writeError("[PasteCoordinator] " + line + "\n");
  };
  const bool granted = services_.system.preflightListenEventAccess();
  log(std::string("CGPreflightListenEventAccess: ") + (granted ? "true" : "false"));
  if (!granted) {
    // Asking does not wait for the person's answer, so no tap is made in this call.
    services_.system.requestListenEventAccess();
    log("Requested Input Monitoring — user must approve in System Settings");
    return;
  }
  std::weak_ptr<PasteCoordinator> weak = weak_from_this();
  auto tap = kit::KeyTap::make(services_.keys, [weak](const KeyEvent& event) -> platform::TapAnswer {
    if (auto self = weak.lock()) return self->gate(event);
    return event;
  });
  // The tap stays local until it has started, so a set keyTap_ means one that did start; stop()
  // relies on that.
  if (!tap->start()) {
    log("FAILED to create tap — check Input Monitoring in System Settings");
    return;
  }
  keyTap_ = tap;
  services_.settle.reset();
  // Finds a switched-off tap that no event has announced. With the interval of 5000 ms and the
  // leeway of 500 ms, a check is due within 5.5 s.
  healthTimer_ = services_.executor.main().startRepeatingTimer(
      tapCheckInterval,
      [weak] {
        auto self = weak.lock();
        if (self && self->keyTap_ && !self->keyTap_->isEnabled()) self->tapWasSwitchedOff("found");
      },
      tapCheckLeeway);
  log("Tap INSTALLED (active)");
}

void PasteCoordinator::stop() {
  // Without a tap nothing was held or forwarded: a stopped coordinator stays as it is.
  if (!keyTap_) return;
  keyTap_->stop();
  keyTap_.reset();
  healthTimer_.invalidate();
  // The tap is already gone when the machine hears of the stop. No event is passed, as no key is
  // being answered.
  run(pasteKey_.stopped(keyDownLeft()), nullptr);
  held_->flush("stop");
}

// Runs one event for the gate and packs the verdict with what is needed to take it back: the press
// it forwarded and the flag that cancels its tasks.
PasteCoordinator::GateAnswer PasteCoordinator::answerOnMain(const KeyEvent& event) {
  // Left over from an earlier hop, this would make a late answer undo a press that this one never
  // forwarded.
  answeredPress_.reset();
  // From here on startTask() collects instead of posting, until the reset below.
  hopTasks_.emplace();
  platform::TapAnswer handled;
  if (services_.executor.isMainThread()) {
    // Bound to this scope, so the budget covers whileAnswering() as well as the event.
    const kit::KeyBudget::Answer budget(services_.budget);
    hooks_.whileAnswering();
    handled = handleEvent(event);
  } else {
    handled = handleEvent(event);
  }
  auto tasks = std::move(*hopTasks_);
  hopTasks_.reset();
  // One flag for all tasks of this answer and for the answer itself. Setting it stops the tasks
  // that have not run yet; one that has run is not undone.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  for (auto& task : tasks) {
    services_.executor.main().post([cancelled, task = std::move(task)] {
      if (!cancelled->load()) task();
    });
  }
  return GateAnswer{.event = handled, .forwardedPress = answeredPress_, .cancelled = cancelled};
}

// Called when the tap stopped waiting before the answer came. For another key the tasks are
// cancelled; for the paste chord they stay.
void PasteCoordinator::answeredTooLate(const GateAnswer& late, bool paste) {
  // The tap gave up: it let any key but the paste chord go on undecided, so
  // what this answer started must not run as well.
  if (!paste && late.cancelled) late.cancelled->store(true);
  services_.journal.record("tap.lateAnswer",
                            {{"paste", paste}, {"forwarded", late.forwardedPress.has_value()}});
  // An event in the answer means the chord was to go on to the application, which did not happen.
  // The machine is told that its forwarded press never left, and the person is told that nothing
  // was sent. A swallowed chord needs neither.
  if (late.event && paste) {
    if (late.forwardedPress) run(pasteKey_.keyDownNeverLeft(), nullptr);
    refuse("answerTooLate", Notice::pasteNotSent);
  }
}

// The tests run from the most general to the most specific: news about the tap itself, our own
// events, then key-downs and key-ups. Other types go on untouched.
platform::TapAnswer PasteCoordinator::handleEvent(const KeyEvent& event) {
  if (event.type == EventType::tapDisabledByTimeout) {
    tapWasSwitchedOff("timeout");
    return event;
  }
  if (event.type == EventType::tapDisabledByUserInput) {
    tapWasSwitchedOff("userInput");
    return event;
  }
  // Keys we posted ourselves must pass before the chords are tried, or our own paste key could be
  // taken for a new press of the chord.
  if (event.sourceUserData == KeyTags::ownEvent) return event;

  if (event.type == EventType::keyDown) {
    // During a fill only Escape means something here; every other key goes on without being tried
    // as a chord. Repeats of Escape are swallowed too, but only the first press stops the fill.
    if (capturesEverything()) {
      if (event.keyCode != escapeKeyCode) return event;
      if (!event.autorepeat) startTask(hooks_.commands->stopFills);
      return std::nullopt;
    }
    // One snapshot for both tries, so a change of the configuration can't fall between them. The
    // paste chord comes first and wins over a shortcut on the same keys.
    const auto chords = services_.shortcutManager.chords();
    platform::TapAnswer out;
    if (handlePasteChord(event, *chords, out)) return out;
    if (handleShortcut(event, *chords, out)) return out;
    return event;
  }
  if (event.type == EventType::keyUp) {
    const auto& paste = services_.shortcutManager.chords()->chords[ChordSlot::paste()];
    // Compares the key code without the modifiers, as Command may be released before the key. With
    // no paste chord configured this is false.
    const bool pasteKey = paste && event.keyCode == paste->keyCode;
    const Machine::KeyUpFacts facts{.flowEnabled = services_.store.isOn(),
                                    .destinationFillActive = capturesEverything()};
    return answer(pasteKey_.keyUp(event.keyCode, pasteKey, facts), event);
  }
  return event;
}

// True means the key was one of the shortcuts and `out` holds the answer; false leaves `out`
// untouched and the caller lets the key go on.
bool PasteCoordinator::handleShortcut(const KeyEvent& event, const GlobalShortcutManager::Chords& c,
                                      platform::TapAnswer& out) {
  const Commands& commands = *hooks_.commands;
  const PasteFlowStore& store = services_.store;
  auto* self = this;
  struct Shortcut {
    ShortcutCommand command;
    std::function<bool()> applies;
    std::function<void()> action;
  };
  auto enabled = [&store] { return store.isOn(); };
  // Tried in this order, and the first chord that matches ends the search. `applies` is asked at
  // the key press, while `action` runs later as a task.
  const Shortcut shortcuts[] = {
      {ShortcutCommand::clearFlow,
       [&store] { return store.isOn() && store.liveStatus().total != 0; }, commands.clearFlow},
      {ShortcutCommand::toggleFlow, [] { return true; },
       [&commands, &store] { commands.setFlowMode(!store.isOn()); }},
      {ShortcutCommand::back, enabled, commands.back},
      {ShortcutCommand::repeatLast, enabled,
       [self, &commands] {
         // Asked again when the task runs, as a fill may have begun since the key was pressed.
         if (self->capturesEverything()) return;
         self->services_.store.armRepeat();
         commands.updateBar();
       }},
      {ShortcutCommand::skip,
       [&store, self] { return store.isOn() && self->pending() != 0; },
       [self, &commands] {
         if (self->capturesEverything()) return;
         self->services_.store.skipNext();
         commands.pruneDestination();
         commands.saveSoon();
         commands.updateBar();
       }},
      {ShortcutCommand::showFlow, [] { return true; }, commands.showFlow},
      {ShortcutCommand::destinationMode, [] { return true; },
       commands.destinationShortcut},
  };
  for (const Shortcut& shortcut : shortcuts) {
    if (!c.chords.pressed(shortcut.command, event.keyCode, event.flags)) continue;
    // The chord matches but has nothing to do, so the key goes on to the application: clearFlow
    // with a total of 0, for example.
    if (!shortcut.applies()) {
      out = event;
      return true;
    }
    // A held key is swallowed at every repeat, but its action starts once.
    if (!event.autorepeat && shortcut.action) {
      // The commands outlive the coordinator's hooks only while connected.
      std::weak_ptr<PasteCoordinator> weak = weak_from_this();
      startTask([weak, action = shortcut.action] {
        if (weak.lock()) action();
      });
    }
    out = std::nullopt;
    return true;
  }
  return false;
}

// Never runs the task inline. During a hop it is kept back so that it can still be cancelled;
// otherwise it is posted at once. An empty task is dropped.
void PasteCoordinator::startTask(std::function<void()> task) {
  if (!task) return;
  if (hopTasks_) {
    hopTasks_->push_back(std::move(task));
    return;
  }
  services_.executor.main().post(std::move(task));
}

void PasteCoordinator::requestPaste(PasteboardWriter::Settle settle, std::function<void()> then) {
  hooks_.onPasteNextRequested(settle, std::move(then));
}

// The journal gets the exact reason, the person a broader notice: mainBusy and answerTooLate both
// show as pasteNotSent.
void PasteCoordinator::refuse(const std::string& reason, const Notice& notice) {
  services_.journal.record("paste.refused", {{"reason", reason}, {"via", "tap"}});
  hooks_.onPasteRefused(notice);
}

void PasteCoordinator::tapWasSwitchedOff(const std::string& cause) {
  tapSwitchedOff_.fetch_add(1);
  // Both are read before the machine hears of the switch-off below, so the journal shows the state
  // the tap was lost in.
  const bool inFlight = pasteKey_.hasForwardedPress();
  const bool left = keyDownLeft();
  services_.journal.record("tap.disabled",
                            {{"by", cause},
                             {"inFlight", inFlight ? "paste" : "none"},
                             {"keyLeft", inFlight ? (left ? "true" : "false") : "-"},
                             {"held", held_->count()},
                             {"lastHeldUs", gate_->lastPasteKeyHeldUs()},
                             {"pending", pending()}});
  // After stop() there is no tap to switch on again, but the machine is still told.
  if (keyTap_) keyTap_->reenable();
  run(pasteKey_.tapDisabled(left), nullptr);
}

}  // namespace tavilune::app
