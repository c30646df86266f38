// The coordinator's key-tap side: the gate every key event passes, the hop
// to the main thread with its answer, and what a late answer undoes.
#include <chrono>

#include "app/Services/key_tags.h"
#include "app/Services/paste_coordinator.h"
#include "kit/Input/deadline_hop.h"

namespace tavilune::app {

namespace {
using platform::EventFlags::fourModifiers;
using platform::EventType;
using platform::KeyEvent;
using Decision = kit::KeyGate::Decision;
}  // namespace

// Queued work does not keep the coordinator alive: if it is gone when its turn comes, the work is
// dropped. While the work runs, self holds on to it.
void PasteCoordinator::postToMain(std::function<void(PasteCoordinator&)> work) {
  std::weak_ptr<PasteCoordinator> weak = weak_from_this();
  services_.executor.main().post([weak, work = std::move(work)] {
    if (auto self = weak.lock()) work(*self);
  });
}

bool PasteCoordinator::capturesEverything() const {
  return hooks_.commands && services_.flags.capturesEverything();
}

// Decides what becomes of one key on the tap's thread: the event returned goes on, nullopt
// swallows it. Work for the main thread is posted, or waited for in ask. The order of the checks
// matters, since own keys must leave before the hold queue and the pile's Escape before any held
// keys.
platform::TapAnswer PasteCoordinator::gate(const KeyEvent& event) {
  // A switched-off tap is news, not a key, so it is handed to the main thread without waiting for
  // an answer.
  if (event.type == EventType::tapDisabledByTimeout ||
      event.type == EventType::tapDisabledByUserInput) {
    postToMain([event](PasteCoordinator& self) { self.handleEvent(event); });
    return event;
  }
  // Keys given back from the queue come through here again. Without this exit they could be held a
  // second time, and a synthetic paste would be taken for the person's chord.
  if (event.sourceUserData == KeyTags::ownEvent || event.sourceUserData == KeyTags::replay) {
    return event;
  }
  seenModifiers_.store(static_cast<int64_t>(event.flags & fourModifiers));

  const kit::KeyGate::Phase phase = event.type == EventType::keyDown ? kit::KeyGate::Phase::down
                                    : event.type == EventType::keyUp ? kit::KeyGate::Phase::up
                                                                     : kit::KeyGate::Phase::other;
  const bool captures = capturesEverything();
  const bool recording = services_.shortcutManager.isRecording();
  const kit::KeyGate::Facts facts{
      .phase = phase,
      .chord = {event.keyCode, kit::KeyChord::Modifiers::fromEventFlags(event.flags)},
      .autorepeat = event.autorepeat,
      .tabOwed = tabIsOwed_.load(),
      .pileTakesEscape = event.keyCode == escapeKeyCode && hooks_.escapeKeyPressed &&
                         services_.flags.pileTakesEscape.load(),
      .pileHasEscapeDown = escapeIsThePiles_};
  const kit::KeyGate::Verdict verdict = kit::KeyGate::decide(
      facts, services_.shortcutManager.gatePolicy(captures, flowOn_.load(), recording));
  const Decision decision = verdict.decision;
  const bool pasteChordDown = verdict.pasteChordDown;

  // These notes report the key and leave the decision as it is.
  switch (verdict.tab) {
    case kit::KeyGate::TabOwedNote::modifiers:
      postToMain([](PasteCoordinator& self) {
        if (self.hooks_.onModifiersWhileTabOwed) self.hooks_.onModifiersWhileTabOwed();
      });
      break;
    case kit::KeyGate::TabOwedNote::personKey:
      postToMain([](PasteCoordinator& self) {
        if (self.hooks_.onPersonKeyWhileTabOwed) self.hooks_.onPersonKeyWhileTabOwed();
      });
      break;
    case kit::KeyGate::TabOwedNote::none:
      break;
  }
  // The pile's Escape goes at once, past any held keys.
  if (decision == Decision::swallow) {
    // The swallowed key ends the pile's hold on Escape, so the next press is judged afresh.
    escapeIsThePiles_ = false;
    return std::nullopt;
  }
  if (decision == Decision::toThePile) {
    escapeIsThePiles_ = true;
    // Repeats are kept from the application too, but the pile hears of the press once.
    if (!event.autorepeat) postToMain([](PasteCoordinator& self) { self.hooks_.escapeKeyPressed(); });
    return std::nullopt;
  }
  // Changes of modifiers pass even while keys are held, as each held event has its own flags.
  if (event.type == EventType::flagsChanged) return event;

  // If no copy of the event can be made, the event itself is held, so the key is not lost.
  auto heldKey = [&] {
    return HeldKey{.event = services_.keys.copy(event).value_or(event),
                   .decision = decision,
                   .keyCode = event.keyCode};
  };
  // Asked before the settle time: once holding has begun, a later key joins the queue even if the
  // time is up, or it would overtake those waiting.
  switch (heldKeys_.holdIfActive(heldKey)) {
    case kit::KeyHoldQueue<HeldKey>::HoldResult::held:
      return std::nullopt;
    case kit::KeyHoldQueue<HeldKey>::HoldResult::overflow:
      // The key joins the others past the capacity, so none overtakes the
      // ones still held; the flush gives them all back in order.
      heldKeys_.hold(heldKey());
      // The exchange lets the first overflowing key post the flush and spares the rest. The flag
      // is cleared before the flush, so a key that overflows during it can post another.
      if (!overflowFlushPosted_.exchange(true)) {
        postToMain([](PasteCoordinator& self) {
          self.overflowFlushPosted_.store(false);
          self.flushHeldKeys("overflow");
        });
      }
      return std::nullopt;
    case kit::KeyHoldQueue<HeldKey>::HoldResult::notHolding:
      break;
  }

  switch (decision) {
    case Decision::handleAfterSettle:
      if (services_.settle.remainingMs(settleMilliseconds_) > 0) {
        if (heldKeys_.hold(heldKey())) {
          postToMain([](PasteCoordinator& self) { self.drainHeldKeys(); });
        }
        return std::nullopt;
      }
      return ask(event, decision, pasteChordDown);
    case Decision::ignore:
    case Decision::toThePile:
    case Decision::swallow:
      return event;
    case Decision::observeCopy:
      // Told before the event is returned, so the monitor expects the copy before the application
      // gets the key.
      services_.monitor->expectCopy();
      return event;
    case Decision::handle:
      return ask(event, decision, pasteChordDown);
  }
  return event;
}

// Blocks the tap's thread until the main thread answers or a deadline passes. If the key cannot be
// decided in time, a paste chord is swallowed and any other key goes on, since a paste let through
// unprepared could insert whatever the pasteboard holds.
platform::TapAnswer PasteCoordinator::ask(const KeyEvent& event, Decision decision,
                                          bool pasteChordDown) {
  platform::Clock& clock = services_.executor.clock();
  const auto asked = clock.uptime();
  std::weak_ptr<PasteCoordinator> weak = weak_from_this();
  auto answer = kit::DeadlineHop::ask<GateAnswer>(
      services_.executor.main(), clock, hopStartMs, hopFinishMs,
      [weak, pasteChordDown](GateAnswer late) {
        if (auto self = weak.lock()) self->answeredTooLate(late, pasteChordDown);
      },
      [weak, event] {
        if (auto self = weak.lock()) return self->answerOnMain(event);
        return GateAnswer{.event = event, .forwardedPress = std::nullopt, .cancelled = {}};
      });
  const int64_t heldUs =
      std::chrono::duration_cast<std::chrono::microseconds>(clock.uptime() - asked).count();
  auto& journal = services_.journal;
  auto tapKey = [&](const char* what) {
    lastPasteKeyHeldUs_.store(heldUs);
    journal.record("tap.key", {{"heldUs", heldUs}, {"answer", what}});
  };
  using Kind = kit::DeadlineHop::Answer<GateAnswer>::Kind;
  switch (answer.kind) {
    case Kind::answered: {
      const GateAnswer& given = *answer.value;
      if (pasteChordDown) tapKey(given.event ? "forward" : "swallow");
      // The press counts as having left when there is no tap object or the tap is enabled. Under a
      // disabled tap the number stays as it was, and keyDownLeft answers false for this press.
      if (given.forwardedPress && !(keyTap_ && !keyTap_->isEnabled())) {
        keyDownThatLeft_.store(*given.forwardedPress);
      }
      return given.event;
    }
    // The main thread never began, so there is nothing to undo.
    case Kind::notStarted:
      journal.record("tap.mainBusy", {{"paste", pasteChordDown}});
      if (!pasteChordDown) return event;
      tapKey("mainBusy");
      if (decision == Decision::handleAfterSettle) {
        postToMain([](PasteCoordinator& self) { self.refuse("mainBusy", Notice::pasteNotSent); });
      }
      return std::nullopt;
    // The work has begun and will still finish. What it did is put right in answeredTooLate, which
    // also tells the person, so no notice is given here.
    case Kind::gaveUp:
      journal.record("tap.gaveUp", {{"paste", pasteChordDown}, {"heldUs", heldUs}});
      if (!pasteChordDown) return event;
      tapKey("gaveUp");
      return std::nullopt;
  }
  return event;
}

// Answers the key first and starts the work it caused afterwards: tasks gathered in hopTasks_ are
// posted once handleEvent is done.
PasteCoordinator::GateAnswer PasteCoordinator::answerOnMain(const KeyEvent& event) {
  // Cleared so that a press forwarded for an earlier key is not reported with this one.
  answeredPress_.reset();
  hopTasks_.emplace();
  platform::TapAnswer handled;
  if (services_.executor.isMainThread()) {
    const kit::KeyBudget::Answer budget(services_.budget);
    hooks_.whileAnswering();
    handled = handleEvent(event);
  } else {
    handled = handleEvent(event);
  }
  auto tasks = std::move(*hopTasks_);
  hopTasks_.reset();
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  for (auto& task : tasks) {
    services_.executor.main().post([cancelled, task = std::move(task)] {
      // The flag is read when the task runs, not when it is posted, so a late answer can still
      // stop tasks waiting in the queue.
      if (!cancelled->load()) task();
    });
  }
  return GateAnswer{.event = handled, .forwardedPress = answeredPress_, .cancelled = cancelled};
}

void PasteCoordinator::answeredTooLate(const GateAnswer& late, bool paste) {
  // The tap gave up: it let any key but the paste chord go on undecided, so
  // what this answer started must not run as well.
  if (!paste && late.cancelled) late.cancelled->store(true);
  services_.journal.record("tap.lateAnswer",
                            {{"paste", paste}, {"forwarded", late.forwardedPress.has_value()}});
  // A late answer that swallows a paste agrees with what the tap did and needs no repair. One that
  // lets it go on is wrong by now: if a press was counted as dispatched, the machine is told that
  // the key never left, and the person hears that nothing was pasted.
  if (late.event && paste) {
    if (late.forwardedPress) run(pasteKey_.keyDownNeverLeft(), nullptr);
    refuse("answerTooLate", Notice::pasteNotSent);
  }
}

}  // namespace tavilune::app
