// Reading stored chords in either modifier form, and the Carbon mask.
#include "app/Shortcuts/stored_chord.h"

#include <algorithm>

namespace tavilune::app {

uint64_t StoredChord::flagsFrom(int64_t storedModifiers) {
  // Without this, -1 would convert to a value with every bit set and read as all four modifiers.
  if (storedModifiers < 0) return 0;
  const auto bits = static_cast<uint64_t>(storedModifiers);
  uint64_t flags = 0;
  // Either form sets the same flag, so 0x3000 becomes shift and command, and a modifier present in
  // both forms counts once.
  if (bits & (shift | compactShift)) flags |= shift;
  if (bits & (control | compactControl)) flags |= control;
  if (bits & (option | compactOption)) flags |= option;
  if (bits & (command | compactCommand)) flags |= command;
  return flags;
}

std::optional<StoredChord> StoredChord::read(int64_t storedKeyCode, int64_t storedModifiers) {
  if (storedKeyCode < 0 || storedKeyCode > highestKeyCode) return std::nullopt;
  return StoredChord{.keyCode = storedKeyCode, .modifiers = flagsFrom(storedModifiers)};
}

bool StoredChord::isFunctionKey(int64_t keyCode) {
  // The codes are in F1 to F20 order, not sorted by value, so a binary search would not work.
  return std::find(functionKeyCodes.begin(), functionKeyCodes.end(), keyCode) !=
         functionKeyCodes.end();
}

// These bits differ from the compact stored form, where control is 0x400 and shift 0x1000, so the
// two must not be interchanged.
uint32_t StoredChord::carbonModifiers() const {
  uint32_t mask = 0;
  if (modifiers & command) mask |= 0x100;
  if (modifiers & shift) mask |= 0x200;
  if (modifiers & option) mask |= 0x800;
  if (modifiers & control) mask |= 0x1000;
  return mask;
}

}  // namespace tavilune::app
