/*
 * Decides on the key-tap thread what becomes of a key event. gate() lets tagged synthetic events
 * pass, notes the modifiers, and puts the facts to KeyGate::decide(); what the verdict does not
 * settle at once joins HeldKeys or goes through ask() to the main thread. ask() turns the outcome
 * of that timed hop into an event to let on, or nullopt to swallow it. State shared with other
 * threads is atomic; escapeIsThePiles_ is plain because gate() alone touches it.
 */
#include "app/Services/paste_tap_gate.h"

#include <chrono>

#include "app/Services/key_tags.h"
#include "base/check.h"
#include "kit/Input/deadline_hop.h"

namespace tavilune::app {

namespace {
using platform::EventFlags::fourModifiers;
using platform::EventType;
using platform::KeyEvent;
using Decision = kit::KeyGate::Decision;
}  // namespace

PasteTapGate::PasteTapGate(const PasteCoordinatorServices& services, HeldKeys& held, int64_t settleMilliseconds,
                           Hooks hooks)
    : services_(services), held_(held), settleMilliseconds_(settleMilliseconds), hooks_(std::move(hooks)) {
  // Calling an empty std::function throws, so a missing hook is caught here rather than at some
  // later key.
  TAVILUNE_CHECK(hooks_.toMain && hooks_.connected && hooks_.tapIsOff && hooks_.answerOnMain &&
                 hooks_.answeredTooLate && hooks_.tapSwitchedOff && hooks_.modifiersWhileTabOwed &&
                 hooks_.personKeyWhileTabOwed && hooks_.escapeKeyPressed && hooks_.mainWasBusy);
}

bool PasteTapGate::capturesEverything() const {
  return hooks_.connected() && services_.flags.capturesEverything();
}

std::optional<uint64_t> PasteTapGate::seenModifiers() const {
  // -1 means that no event has been noted yet, which differs from 0, an event with no modifiers.
  const int64_t seen = seenModifiers_.load();
  if (seen < 0) return std::nullopt;
  return static_cast<uint64_t>(seen);
}

platform::TapAnswer PasteTapGate::gate(const KeyEvent& event) {
  if (event.type == EventType::tapDisabledByTimeout || event.type == EventType::tapDisabledByUserInput) {
    hooks_.toMain([this, event] { hooks_.tapSwitchedOff(event); });
    return event;
  }
  // Must come before the store below: a posted Command-V would otherwise be noted as the person
  // holding Command.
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
      .pileTakesEscape =
          event.keyCode == escapeKeyCode && hooks_.connected() && services_.flags.pileTakesEscape.load(),
      .pileHasEscapeDown = escapeIsThePiles_};
  const kit::KeyGate::Verdict verdict =
      kit::KeyGate::decide(facts, services_.shortcutManager.gatePolicy(captures, flowOn_.load(), recording));
  const Decision decision = verdict.decision;
  const bool pasteChordDown = verdict.pasteChordDown;

  switch (verdict.tab) {
    case kit::KeyGate::TabOwedNote::modifiers:
      hooks_.toMain([this] { hooks_.modifiersWhileTabOwed(); });
      break;
    case kit::KeyGate::TabOwedNote::personKey:
      hooks_.toMain([this] { hooks_.personKeyWhileTabOwed(); });
      break;
    case kit::KeyGate::TabOwedNote::none:
      break;
  }
  // The pile's Escape goes at once, past any held keys.
  if (decision == Decision::swallow) {
    // The flag is handed to decide() as pileHasEscapeDown on later events, from the key that went
    // to the pile until a swallow clears it.
    escapeIsThePiles_ = false;
    return std::nullopt;
  }
  if (decision == Decision::toThePile) {
    escapeIsThePiles_ = true;
    // Repeats of a held Escape are swallowed without another call, so one long press is reported
    // once.
    if (!event.autorepeat) hooks_.toMain([this] { hooks_.escapeKeyPressed(); });
    return std::nullopt;
  }
  // Modifier changes leave before the held keys are consulted, so they are not held back.
  if (event.type == EventType::flagsChanged) return event;
  if (held_.joins(event, decision)) return std::nullopt;

  switch (decision) {
    case Decision::handleAfterSettle:
      // While settling time remains the key is held back; once none is left it is asked about like
      // a plain handle.
      if (services_.settle.remainingMs(settleMilliseconds_) > 0) {
        held_.holdUntilSettled(event, decision);
        return std::nullopt;
      }
      return ask(event, decision, pasteChordDown);
    case Decision::ignore:
    case Decision::toThePile:
    case Decision::swallow:
      return event;
    case Decision::observeCopy:
      services_.monitor->expectCopy();
      return event;
    case Decision::handle:
      return ask(event, decision, pasteChordDown);
  }
  return event;
}

platform::TapAnswer PasteTapGate::ask(const KeyEvent& event, Decision decision, bool pasteChordDown) {
  platform::Clock& clock = services_.executor.clock();
  // heldUs covers the whole hop, the wait for the main thread included.
  const auto asked = clock.uptime();
  // The hop's closures may run after the coordinator is gone: they hold the
  // hooks, which are safe then, never the gate.
  auto answer = kit::DeadlineHop::ask<Answer>(
      services_.executor.main(), clock, hopStartMs, hopFinishMs,
      [tooLate = hooks_.answeredTooLate, pasteChordDown](Answer late) { tooLate(late, pasteChordDown); },
      [onMain = hooks_.answerOnMain, event] { return onMain(event); });
  const int64_t heldUs = std::chrono::duration_cast<std::chrono::microseconds>(clock.uptime() - asked).count();
  auto& journal = services_.journal;
  auto tapKey = [&](const char* what) {
    lastPasteKeyHeldUs_.store(heldUs);
    journal.record("tap.key", {{"heldUs", heldUs}, {"answer", what}});
  };
  using Kind = kit::DeadlineHop::Answer<Answer>::Kind;
  switch (answer.kind) {
    case Kind::answered: {
      const Answer& given = *answer.value;
      if (pasteChordDown) tapKey(given.event ? "forward" : "swallow");
      // The press number is kept if the answer names one and the tap is not switched off;
      // otherwise the previous number stands.
      if (given.forwardedPress && !hooks_.tapIsOff()) keyDownThatLeft_.store(*given.forwardedPress);
      return given.event;
    }
    case Kind::notStarted:
      journal.record("tap.mainBusy", {{"paste", pasteChordDown}});
      // When the main thread did not start in time, an ordinary key goes on unchanged, while a
      // paste chord is swallowed.
      if (!pasteChordDown) return event;
      tapKey("mainBusy");
      if (decision == Decision::handleAfterSettle) hooks_.toMain([this] { hooks_.mainWasBusy(); });
      return std::nullopt;
    // The answer had started but did not finish within its limit. If it still comes, it goes to
    // answeredTooLate with pasteChordDown, which tells whether the key was swallowed or let on.
    case Kind::gaveUp:
      journal.record("tap.gaveUp", {{"paste", pasteChordDown}, {"heldUs", heldUs}});
      if (!pasteChordDown) return event;
      tapKey("gaveUp");
      return std::nullopt;
  }
  return event;
}

}  // namespace tavilune::app
