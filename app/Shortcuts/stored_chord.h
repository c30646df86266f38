// A shortcut as the settings hold it: a key code with the four modifiers, read
// from the stored key code and modifier integer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/events.h"

namespace tavilune::app {

struct StoredChord {
  // The platform's key-event modifier flags.
  static constexpr uint64_t shift = platform::EventFlags::shift;
  static constexpr uint64_t control = platform::EventFlags::control;
  static constexpr uint64_t option = platform::EventFlags::option;
  static constexpr uint64_t command = platform::EventFlags::command;
  // The same four in the compact form some stored values use.
  static constexpr uint64_t compactShift = 0x1000;
  static constexpr uint64_t compactControl = 0x400;
  static constexpr uint64_t compactOption = 0x800;
  static constexpr uint64_t compactCommand = 0x2000;

  // F1 to F20 in that order: keys that make a chord without a modifier.
  static constexpr std::array<int64_t, 20> functionKeyCodes = {
      122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90};
  // Key codes of the Mac keyboard; a stored code outside them is damage, not a key.
  static constexpr int64_t highestKeyCode = 127;

  int64_t keyCode = 0;
  // Only shift, control, option and command, in the flag form.
  uint64_t modifiers = 0;

  // A stored modifier integer in either form, or both mixed, as the four
  // flags; other bits are dropped, and a negative integer, which no version
  // writes, holds none.
  static uint64_t flagsFrom(int64_t storedModifiers);
  // A stored pair as a chord, the modifiers read in either form: none for key
  // code -1 and for any code outside the keyboard's; a negative modifier
  // integer, which no version writes, reads as no modifiers.
  static std::optional<StoredChord> read(int64_t storedKeyCode, int64_t storedModifiers);
  static bool isFunctionKey(int64_t keyCode);

  // The Carbon hot-key modifier mask.
  uint32_t carbonModifiers() const;

  friend bool operator==(const StoredChord&, const StoredChord&) = default;
};

}  // namespace tavilune::app

template <>
struct std::hash<tavilune::app::StoredChord> {
  size_t operator()(const tavilune::app::StoredChord& chord) const noexcept {
    return std::hash<int64_t>{}(chord.keyCode) ^ (std::hash<uint64_t>{}(chord.modifiers) << 1);
  }
};
