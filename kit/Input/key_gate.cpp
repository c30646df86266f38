// The key gate's order of tests: recording first, then key-downs, then
// key-ups (matched by key code alone), and never a modifier change.
#include "kit/Input/key_gate.h"

namespace tavilune::kit::KeyGate {

Decision decide(const Facts& facts, const Policy& policy) {
  if (policy.recordingShortcut) return Decision::ignore;
  switch (facts.phase) {
    case Phase::down:
      if (policy.flowOn && facts.chord == policy.paste) {
        return facts.autorepeat ? Decision::handle : Decision::handleAfterSettle;
      }
      if (policy.capturesEverything) return Decision::handle;
      if (policy.shortcuts.contains(facts.chord)) return Decision::handle;
      if (policy.flowOn && !facts.autorepeat && policy.copies.contains(facts.chord)) {
        return Decision::observeCopy;
      }
      return Decision::ignore;
    case Phase::up:
      if (policy.capturesEverything) return Decision::handle;
      if (policy.flowOn && facts.chord.keyCode == policy.paste.keyCode) return Decision::handle;
      return Decision::ignore;
    case Phase::other:
      return Decision::ignore;
  }
  return Decision::ignore;
}

}  // namespace tavilune::kit::KeyGate
