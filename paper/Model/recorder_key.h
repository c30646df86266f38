// What one key press means to the shortcut recorder while it listens: move
// the keyboard focus, take a chord, cancel, beep, or nothing at all.
#pragma once

#include <variant>

#include "paper/Model/chord.h"

namespace tavilune::paper {

struct RecorderKey {
  // Tab or Shift-Tab: the focus moves on, or back with Shift.
  struct MoveFocus {
    bool backward = false;
    friend bool operator==(const MoveFocus&, const MoveFocus&) = default;
  };
  // Plain Escape: recording stops, the chord stays as it was.
  struct Cancel {
    friend bool operator==(const Cancel&, const Cancel&) = default;
  };
  // A key that needs Control, Option or Command: a beep, and recording goes on.
  struct Beep {
    friend bool operator==(const Beep&, const Beep&) = default;
  };
  // A key with no name to show: recording goes on.
  struct Ignore {
    friend bool operator==(const Ignore&, const Ignore&) = default;
  };

  // A `Chord` is the key taken.
  std::variant<MoveFocus, Chord, Cancel, Beep, Ignore> meaning;

  friend bool operator==(const RecorderKey&, const RecorderKey&) = default;
};

}  // namespace tavilune::paper
