// The person's keys: chords pressed, held, released and repeated, and text
// typed, through the keys of the current layout.
#include "app/Scenario/scenario_runner.h"

#include "app/Services/global_shortcut_manager.h"

namespace tavilune::app::scenario {
namespace {

// Keys 0 to 127 cover every key code of the keyboard.
constexpr int64_t lastKeyCode = 127;

// The expected half of a mismatch: for ⌘é it reads "a key for ⌘é".
std::string missing(const Chord& chord) {
  return "a key for " + written(chord);
}

}  // namespace

// Names longer than one byte are first looked up among the special keys, such as Tab. A character
// like é is two bytes in UTF-8 and takes that path too, then falls through to the layout when no
// special key has its name.
std::optional<ScenarioRunner::Key> ScenarioRunner::keyFor(const Chord& chord) const {
  if (chord.key.size() > 1) {
    for (int64_t code = 0; code <= lastKeyCode; ++code) {
      if (GlobalShortcutManager::specialKeyName(code) == chord.key) {
        return Key{code, chord.modifiers};
      }
    }
  }
  auto key = keyTyping(chord.key);
  // The shift a character needs is joined with the chord's own modifiers, so ⌘ with a character
  // found only under shift becomes ⌘⇧ on that key.
  if (key) key->modifiers |= chord.modifiers;
  return key;
}

// The plain state is searched before the shifted one and low codes before high ones, so a
// character several keys type gets the unshifted key with the lowest code.
std::optional<ScenarioRunner::Key> ScenarioRunner::keyTyping(const std::string& character) const {
  for (const auto& [state, flags] :
       {std::pair{uint32_t{0}, uint64_t{0}},
        std::pair{platform::ModifierKeyState::shift, platform::EventFlags::shift}}) {
    for (int64_t code = 0; code <= lastKeyCode; ++code) {
      // Reset for each key, so that a dead key tried before cannot combine with this one.
      uint32_t dead = 0;
      const auto typed =
          desktop_.keyboardLayout().translate(static_cast<uint16_t>(code), state, dead);
      if (typed && typed->status == 0 && typed->text == character) return Key{code, flags};
    }
  }
  return std::nullopt;
}

// Sets the modifiers to the union of those asked for, those held alone and those of the held keys;
// with 0 it falls back to what is still held. With ⇧A held, pressing ⌘V gives ⇧⌘ during the press
// and ⇧ again after it.
void ScenarioRunner::holdAlso(uint64_t modifiers) {
  uint64_t down = modifiers | heldModifiers_;
  for (const Key& key : held_) down |= key.modifiers;
  auto& keys = desktop_.keyEvents();
  if (keys.flags(platform::KeyStateID::hidSystem) != down) keys.hold(down);
}

void ScenarioRunner::press(Key key) {
  holdAlso(key.modifiers);
  desktop_.keyEvents().press(key.code, key.modifiers);
  holdAlso(0);
  settle();
}

ScenarioRunner::Outcome ScenarioRunner::press(const Press& s) {
  for (const Chord& chord : s.chords) {
    const auto key = keyFor(chord);
    if (!key) return Mismatch{missing(chord), "none on this layout"};
    press(*key);
  }
  return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::hold(const Hold& s) {
  if (s.chord.key.empty()) {
    heldModifiers_ |= s.chord.modifiers;
    holdAlso(0);
    return std::nullopt;
  }
  const auto key = keyFor(s.chord);
  if (!key) return Mismatch{missing(s.chord), "none on this layout"};
  holdAlso(key->modifiers);
  held_.push_back(*key);
  desktop_.keyEvents().keyDown(key->code, key->modifiers);
  return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::release(const Release& s) {
  if (s.chord.key.empty()) {
    // Only modifiers held on their own count here. After "hold ⇧A" the shift belongs to the key,
    // so releasing ⇧ alone is a mismatch.
    if ((heldModifiers_ & s.chord.modifiers) != s.chord.modifiers) return Mismatch{written(s.chord) + " held", "it is not held"};
    heldModifiers_ &= ~s.chord.modifiers;
    holdAlso(0);
    return std::nullopt;
  }
  const auto key = keyFor(s.chord);
  // Matched by key code alone, so the modifiers written in the release need not be those of the
  // hold.
  const auto at = key ? std::find_if(held_.begin(), held_.end(),
                                     [&](const Key& k) { return k.code == key->code; })
                      : held_.end();
  if (at == held_.end()) return Mismatch{written(s.chord) + " held", "it is not held"};
  // Copied before the erase, which ends the element's life. The key comes up with the modifiers it
  // went down with, and holdAlso then no longer counts them.
  const Key released = *at;
  held_.erase(at);
  desktop_.keyEvents().keyUp(released.code, released.modifiers);
  holdAlso(0);
  return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::repeat(const Repeat& s) {
  const auto key = keyFor(s.chord);
  if (!key) return Mismatch{missing(s.chord), "none on this layout"};
  // A held key repeats where it is; another goes down first and comes up after.
  const bool wasHeld =
      std::any_of(held_.begin(), held_.end(), [&](const Key& k) { return k.code == key->code; });
  auto& keys = desktop_.keyEvents();
  holdAlso(key->modifiers);
  if (!wasHeld) keys.keyDown(key->code, key->modifiers);
  for (int i = 0; i < s.times; ++i) {
    // The first key down is not among the repeats: for a key not held, "repeat ⇧B 1 time" sends
    // two key downs and types "BB".
    keys.keyDown(key->code, key->modifiers, /*autorepeat=*/true);
    settle();
  }
  if (!wasHeld) keys.keyUp(key->code, key->modifiers);
  holdAlso(0);
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
