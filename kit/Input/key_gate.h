// The first decision on every key event, taken on the key-tap thread: let it
// go on, note a copy key, or hand it to the application now or after the
// paste settle time.
#pragma once

#include <cstdint>

#include "kit/Input/key_chord.h"

namespace tavilune::kit {

namespace KeyGate {

enum class Phase { down, up, other };

struct Facts {
  Phase phase = Phase::other;
  KeyChord chord{};
  bool autorepeat = false;
};

struct Policy {
  KeyChord paste;
  KeyChordSet copies;
  KeyChordSet shortcuts;
  bool capturesEverything;
  bool flowOn;
  bool recordingShortcut;
};

enum class Decision { ignore, observeCopy, handle, handleAfterSettle };

Decision decide(const Facts& facts, const Policy& policy);

}  // namespace KeyGate

}  // namespace tavilune::kit
