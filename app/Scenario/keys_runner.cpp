// The person's keys: chords pressed, held, released and repeated, text
// typed and copies made with ⌘C, through the keys of the current layout.
#include "app/Scenario/keys_runner.h"

#include <algorithm>

#include "app/Scenario/scenario_copies.h"
#include "app/Scenario/scenario_tokens.h"
#include "app/Services/global_shortcut_manager.h"
#include "core/item/unicode_text.h"

namespace tavilune::app::scenario {
namespace {

// Keys 0 to 127 cover every key code of the keyboard.
constexpr int64_t lastKeyCode = 127;

// Names the chord in the expected half of a Mismatch for press, hold and repeat, so the three word
// a missing key alike.
std::string missing(const Chord& chord) {
  return "a key for " + written(chord);
}

}  // namespace

KeysRunner::KeysRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

// Looks up what can fail first: when it returns a Mismatch, no key has gone down and no file has
// been put on the disk.
Outcome KeysRunner::copy(const Copy& s) {
  if (!desktop_.textApps().activate(s.app)) {
    return Mismatch{"an application named " + quoted(s.app), "none"};
  }
  // The key is found by what it types, so ⌘C follows the layout: where C sits on another key, that
  // key's code is sent.
  const auto copyKey = keyTyping("c");
  if (!copyKey) return Mismatch{"a key that types \"c\"", "none on this layout"};
  // Copied files are there on the disk, as the person found them.
  for (const std::string& path : copiedPaths(s)) {
    using Kind = platform::FileStatus::Kind;
    // For "/Users/a.txt" this gives "/Users"; for "/a.txt" the last slash is at 0, the folder is
    // empty and only the file is put.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!folder.empty())
      desktop_.fileProbe().put(folder, {.status = {.kind = Kind::Folder, .device = 1}});
    desktop_.fileProbe().put(path, {.status = {.kind = Kind::Regular, .device = 1}});
  }
  // The data is on the pasteboard while ⌘C is down, as an editor writes it.
  auto& keys = desktop_.keyEvents();
  // Command goes down before the key and comes off after it, as on a real keyboard; modifiers held
  // by earlier steps stay down through both calls.
  holdAlso(platform::EventFlags::command);
  keys.keyDown(copyKey->code, platform::EventFlags::command);
  desktop_.pasteboards().general().copy(offeredItems(s));
  keys.keyUp(copyKey->code, platform::EventFlags::command);
  holdAlso(0);
  return std::nullopt;
}

// Both branches settle once per character, press(Key) doing so itself, so the application has
// taken one character before the next arrives. A character no key types is not a failure.
Outcome KeysRunner::type(const std::string& text) {
  // Through the layout's keys where it has them, as text input where not.
  core::for_each_code_point(text, [&](char32_t, size_t at, size_t length) {
    const std::string character = text.substr(at, length);
    if (const auto key = keyTyping(character)) {
      press(*key);
    } else {
      desktop_.keyEvents().enterText(character);
      settle();
    }
    return true;
  });
  return std::nullopt;
}

// Names longer than one byte are tried as special keys first. A single character such as "é" takes
// two bytes in UTF-8, so it goes through that search too and then falls to keyTyping.
std::optional<KeysRunner::Key> KeysRunner::keyFor(const Chord& chord) const {
  if (chord.key.size() > 1) {
    for (int64_t code = 0; code <= lastKeyCode; ++code) {
      if (GlobalShortcutManager::specialKeyName(code) == chord.key) {
        return Key{code, chord.modifiers};
      }
    }
  }
  auto key = keyTyping(chord.key);
  // Adds to the shift that keyTyping may have set: ⌘ with "?" on a US layout gives the slash key
  // with both shift and command.
  if (key) key->modifiers |= chord.modifiers;
  return key;
}

// Searches the plain layer for all the codes before the shifted one, so a character found on both
// needs no shift, and the lowest code wins within a layer. Characters that need Option are not
// found here; type enters them as text.
std::optional<KeysRunner::Key> KeysRunner::keyTyping(const std::string& character) const {
  for (const auto& [state, flags] :
       {std::pair{uint32_t{0}, uint64_t{0}},
        std::pair{platform::ModifierKeyState::shift, platform::EventFlags::shift}}) {
    for (int64_t code = 0; code <= lastKeyCode; ++code) {
      // Starts from zero for each code, so a dead key met earlier in the search cannot change what
      // the next key types.
      uint32_t dead = 0;
      const auto typed =
          desktop_.keyboardLayout().translate(static_cast<uint16_t>(code), state, dead);
      if (typed && typed->status == 0 && typed->text == character) return Key{code, flags};
    }
  }
  return std::nullopt;
}

// The full set is worked out anew from the argument, the modifiers held alone and those of the
// held keys. With ⌘ held, holdAlso(shift) puts ⌘⇧ down and holdAlso(0) goes back to ⌘; nothing is
// sent when the set is already down.
void KeysRunner::holdAlso(uint64_t modifiers) {
  uint64_t down = modifiers | heldModifiers_;
  for (const Key& key : held_) down |= key.modifiers;
  auto& keys = desktop_.keyEvents();
  if (keys.flags(platform::KeyStateID::hidSystem) != down) keys.hold(down);
}

void KeysRunner::press(Key key) {
  holdAlso(key.modifiers);
  desktop_.keyEvents().press(key.code, key.modifiers);
  holdAlso(0);
  settle();
}

// Each chord is looked up just before it is pressed, so when the second of three has no key, the
// first has already been pressed.
Outcome KeysRunner::press(const Press& s) {
  for (const Chord& chord : s.chords) {
    const auto key = keyFor(chord);
    if (!key) return Mismatch{missing(chord), "none on this layout"};
    press(*key);
  }
  return std::nullopt;
}

Outcome KeysRunner::hold(const Hold& s) {
  // A chord with no key is modifiers alone: they are kept as bits, not in held_, so holding ⌘
  // twice is undone by one release.
  if (s.chord.key.empty()) {
    heldModifiers_ |= s.chord.modifiers;
    holdAlso(0);
    return std::nullopt;
  }
  const auto key = keyFor(s.chord);
  if (!key) return Mismatch{missing(s.chord), "none on this layout"};
  holdAlso(key->modifiers);
  // Once in held_, the key's modifiers count in each later holdAlso, which keeps them down through
  // other presses.
  held_.push_back(*key);
  desktop_.keyEvents().keyDown(key->code, key->modifiers);
  return std::nullopt;
}

Outcome KeysRunner::release(const Release& s) {
  if (s.chord.key.empty()) {
    // Every modifier named must be held: with only ⌘ down, releasing ⌘⇧ is a Mismatch and ⌘ stays
    // down.
    if ((heldModifiers_ & s.chord.modifiers) != s.chord.modifiers) return Mismatch{written(s.chord) + " held", "it is not held"};
    heldModifiers_ &= ~s.chord.modifiers;
    holdAlso(0);
    return std::nullopt;
  }
  const auto key = keyFor(s.chord);
  // Matched by key code alone, so the modifiers named in the release need not be those the key was
  // held with.
  const auto at = key ? std::find_if(held_.begin(), held_.end(),
                                     [&](const Key& k) { return k.code == key->code; })
                      : held_.end();
  if (at == held_.end()) return Mismatch{written(s.chord) + " held", "it is not held"};
  // Copied before the erase makes the iterator invalid; the key comes up with the modifiers it
  // went down with. It must leave held_ before holdAlso(0), or its modifiers would stay down.
  const Key released = *at;
  held_.erase(at);
  desktop_.keyEvents().keyUp(released.code, released.modifiers);
  holdAlso(0);
  return std::nullopt;
}

// For a key not held, three times means one ordinary key down, three autorepeated ones and a key
// up. For a held key only the three repeats are sent, and it stays held.
Outcome KeysRunner::repeat(const Repeat& s) {
  const auto key = keyFor(s.chord);
  if (!key) return Mismatch{missing(s.chord), "none on this layout"};
  // A held key repeats where it is; another goes down first and comes up after.
  const bool wasHeld =
      std::any_of(held_.begin(), held_.end(), [&](const Key& k) { return k.code == key->code; });
  auto& keys = desktop_.keyEvents();
  holdAlso(key->modifiers);
  if (!wasHeld) keys.keyDown(key->code, key->modifiers);
  for (int i = 0; i < s.times; ++i) {
    keys.keyDown(key->code, key->modifiers, /*autorepeat=*/true);
    settle();
  }
  if (!wasHeld) keys.keyUp(key->code, key->modifiers);
  holdAlso(0);
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
