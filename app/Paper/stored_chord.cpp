// Reading stored chords in either modifier form, and the Carbon mask.
#include "app/Paper/stored_chord.h"

#include <algorithm>

#include "app/Services/global_shortcut_manager.h"

namespace tavilune::app {

// The key code is checked before the modifiers are decoded, and a value below 0 or above
// highestKeyCode gives nullopt. The modifiers alone do not reject a chord.
std::optional<StoredChord> StoredChord::read(int64_t storedKeyCode, int64_t storedModifiers) {
  if (storedKeyCode < 0 || storedKeyCode > highestKeyCode) return std::nullopt;
  return StoredChord{.keyCode = storedKeyCode,
                     .modifiers = GlobalShortcutManager::modifierFlags(storedModifiers)};
}

bool StoredChord::isFunctionKey(int64_t keyCode) {
  return std::find(functionKeyCodes.begin(), functionKeyCodes.end(), keyCode) !=
         functionKeyCodes.end();
}

// Each flag adds its own bit, so command with shift gives 0x100 | 0x200 = 0x300. No flag gives 0.
uint32_t StoredChord::carbonModifiers() const {
  uint32_t mask = 0;
  if (modifiers & command) mask |= 0x100;
  if (modifiers & shift) mask |= 0x200;
  if (modifiers & option) mask |= 0x800;
  if (modifiers & control) mask |= 0x1000;
  return mask;
}

}  // namespace tavilune::app
