// The text of a stored chord as every screen shows it: the modifier glyphs in
// a fixed order, then the key's name on the keyboard layout in use.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Shortcuts/stored_chord.h"
#include "paper/Model/chord.h"

namespace tavilune::app {

// The text a key types on the layout in use, given its key code and the
// layout's modifier state (0 none, 1 Command); none when it types nothing.
using KeyTranslator =
    std::function<std::optional<std::string>(int64_t keyCode, uint8_t modifierKeyState)>;

// The name of a key that types no printable character; none for other keys.
std::optional<std::string> specialKeyName(int64_t keyCode);
// The special name, else the printable text the key types upper-cased, else
// "Key " and the code.
std::string keyName(int64_t keyCode, const KeyTranslator& translate);
// Empty for key code -1; otherwise ⌃ ⌥ ⇧ ⌘ as held, then the key's name.
std::string chordName(int64_t keyCode, int64_t storedModifiers, const KeyTranslator& translate);

// A stored chord as the settings screens show it, and back: the platform's
// flags become the screens' modifier bits and the key code is clamped into 16
// bits; other flags are dropped both ways.
paper::Chord::Modifiers screenModifiers(uint64_t flags);
paper::Chord shownChord(const StoredChord& chord, std::string key);
StoredChord storedChord(const paper::Chord& chord);

}  // namespace tavilune::app
