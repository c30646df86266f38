// Key and chord names on the layout the caller translates with.
#include "app/Shortcuts/chord_names.h"

#include <algorithm>

namespace tavilune::app {

std::optional<std::string> specialKeyName(int64_t keyCode) {
  // The Help key types nothing and has no symbol: it keeps its word.
  constexpr int64_t help = 114;
  if (keyCode == help) return "Help";
  // Checked before the cast, which would wrap: 65536 would become 0 and take the name of another
  // key.
  if (keyCode < 0 || keyCode > 0xFFFF) return std::nullopt;
  const auto code = static_cast<uint16_t>(keyCode);
  if (auto named = paper::Chord::namedKey(code)) return std::string(*named);
  if (auto function = paper::Chord::functionKey(code)) return std::string(*function);
  return std::nullopt;
}

std::string keyName(int64_t keyCode, const KeyTranslator& translate) {
  if (auto special = specialKeyName(keyCode)) return *special;
  if (keyCode >= 0 && keyCode <= 0xFFFF) {
    // An empty translator is allowed and counts as a key that types nothing; calling it would
    // throw. State 0 asks for the key without modifiers.
    const std::optional<std::string> typed = translate ? translate(keyCode, 0) : std::nullopt;
    std::string name = paper::Chord::keyName(static_cast<uint16_t>(keyCode), typed);
    if (!name.empty()) return name;
  }
  // Reached by codes outside 16 bits and by keys without a name: -5 gives "Key -5".
  return "Key " + std::to_string(keyCode);
}

std::string chordName(int64_t keyCode, int64_t storedModifiers, const KeyTranslator& translate) {
  if (keyCode == -1) return "";
  const StoredChord stored{.keyCode = keyCode, .modifiers = StoredChord::flagsFrom(storedModifiers)};
  // The name is made from the unclamped code, so 70000 reads "Key 70000" although the chord built
  // around it carries 65535.
  return shownChord(stored, keyName(keyCode, translate)).display();
}

paper::Chord::Modifiers screenModifiers(uint64_t flags) {
  using M = paper::Chord::Modifiers;
  M modifiers{};
  if (flags & StoredChord::control) modifiers = modifiers | M::control;
  if (flags & StoredChord::option) modifiers = modifiers | M::option;
  if (flags & StoredChord::shift) modifiers = modifiers | M::shift;
  if (flags & StoredChord::command) modifiers = modifiers | M::command;
  return modifiers;
}

paper::Chord shownChord(const StoredChord& chord, std::string key) {
  // Clamping keeps the cast from wrapping: 70000 becomes 65535 and -1 becomes 0. A code of -1
  // therefore does not survive the way there and back, and chordName would no longer give it empty
  // text.
  return paper::Chord{.keyCode = static_cast<uint16_t>(std::clamp<int64_t>(chord.keyCode, 0, 0xFFFF)),
                      .modifiers = screenModifiers(chord.modifiers),
                      .key = std::move(key)};
}

// Builds the flags up from zero, one known modifier at a time. The key's name is not stored, so
// showing the chord again needs keyName.
StoredChord storedChord(const paper::Chord& chord) {
  using M = paper::Chord::Modifiers;
  uint64_t flags = 0;
  if (chord.modifiers.contains(M::control)) flags |= StoredChord::control;
  if (chord.modifiers.contains(M::option)) flags |= StoredChord::option;
  if (chord.modifiers.contains(M::shift)) flags |= StoredChord::shift;
  if (chord.modifiers.contains(M::command)) flags |= StoredChord::command;
  return StoredChord{.keyCode = chord.keyCode, .modifiers = flags};
}

}  // namespace tavilune::app
