// The first decision on every key event, taken on the key-tap thread: let it
// go on, note a copy key, give Escape to the pile, or hand it to the
// application now or after the paste settle time; and what a key means to a
// Tab still owed after a paste.
#pragma once

#include <cstdint>

#include "kit/Input/key_chord.h"

namespace tavilune::kit {

namespace KeyGate {

inline constexpr int64_t escapeKeyCode = 53;

// `other` is a modifier change.
enum class Phase { down, up, other };

// The event and the moment it meets.
struct Facts {
  Phase phase = Phase::other;
  KeyChord chord{};
  bool autorepeat = false;
  bool tabOwed = false;           // Tab after paste still owes a Tab
  bool pileTakesEscape = false;   // the pile is shown and wants Escape
  bool pileHasEscapeDown = false; // the pile took the last Escape key-down
};

struct Policy {
  KeyChord paste;
  KeyChordSet copies;
  KeyChordSet shortcuts;
  bool capturesEverything;
  bool flowOn;
  bool recordingShortcut;
};

// `toThePile`: swallowed, and the pile told (once, not for an autorepeat);
// `swallow`: the key-up of the pile's Escape.
enum class Decision { ignore, observeCopy, handle, handleAfterSettle, toThePile, swallow };

// What a key tells Tab after paste while a Tab is owed.
enum class TabOwedNote { none, modifiers, personKey };

struct Verdict {
  Decision decision = Decision::ignore;
  bool pasteChordDown = false;  // a press of the paste chord, autorepeats included
  TabOwedNote tab = TabOwedNote::none;
  friend bool operator==(const Verdict&, const Verdict&) = default;
};

Verdict decide(const Facts& facts, const Policy& policy);

}  // namespace KeyGate

}  // namespace tavilune::kit
