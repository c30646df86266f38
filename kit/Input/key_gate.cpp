// The key gate's rules, one a line and the first that applies wins: the
// pile's Escape, recording, key-downs, then key-ups (matched by key code
// alone), never a modifier change. The owed Tab reads the decision after.
#include "kit/Input/key_gate.h"

namespace tavilune::kit::KeyGate {

namespace {

Decision decision(const Facts& f, const Policy& p) {
  const bool down = f.phase == Phase::down;
  const bool up = f.phase == Phase::up;
  const bool escape = f.chord.keyCode == escapeKeyCode;
  if (escape && up && f.pileHasEscapeDown) return Decision::swallow;
  if (escape && down && f.chord.modifiers.rawValue == 0 && !p.capturesEverything &&
      !p.recordingShortcut && f.pileTakesEscape) {
    return Decision::toThePile;
  }
  if (p.recordingShortcut) return Decision::ignore;
  if (down && p.flowOn && f.chord == p.paste) {
    return f.autorepeat ? Decision::handle : Decision::handleAfterSettle;
  }
  if (down && p.capturesEverything) return Decision::handle;
  if (down && p.shortcuts.contains(f.chord)) return Decision::handle;
  if (down && p.flowOn && !f.autorepeat && p.copies.contains(f.chord)) return Decision::observeCopy;
  if (up && p.capturesEverything) return Decision::handle;
  if (up && p.flowOn && f.chord.keyCode == p.paste.keyCode) return Decision::handle;
  return Decision::ignore;
}

}  // namespace

Verdict decide(const Facts& f, const Policy& p) {
  Verdict verdict{.decision = decision(f, p)};
  const bool down = f.phase == Phase::down;
  verdict.pasteChordDown = verdict.decision == Decision::handleAfterSettle ||
                           (down && f.autorepeat && f.chord == p.paste && !p.recordingShortcut);
  if (f.tabOwed) {
    if (f.phase == Phase::other) {
      verdict.tab = TabOwedNote::modifiers;
    } else if (down && !verdict.pasteChordDown && !f.autorepeat &&
               (verdict.decision == Decision::ignore || verdict.decision == Decision::observeCopy)) {
      verdict.tab = TabOwedNote::personKey;
    }
  }
  return verdict;
}

}  // namespace tavilune::kit::KeyGate
