// Reading the stored chords onto the current layout, publishing them as one
// value, and naming chords for the screens.
#include "app/Services/global_shortcut_manager.h"

#include <map>

#include "app/Shortcuts/chord_names.h"
#include "app/Shortcuts/shortcut_set.h"
#include "app/Shortcuts/stored_chord.h"
#include "core/item/unicode_text.h"
#include "platform/events.h"

namespace tavilune::app {

namespace {

// Turns stored chords into one finished value, holding the chords, the text of their keys and the
// gate's policy, and publishes it for other threads. An update reads the layout, builds the new
// value apart and swaps a pointer under a lock; a reader copies the pointer and keeps a consistent
// value even if an update follows. The policy is built with its three flags off, and gatePolicy
// sets them on a copy at each request. The naming functions at the end keep no state and pass the
// translator to the shared chord names.
kit::KeyGate::Policy policyOf(const GlobalShortcutManager::Chords& c) {
  const auto commandAlone = kit::KeyChord::Modifiers::command();
  kit::KeyGate::Policy policy{
      .paste = GlobalShortcutManager::chord(c.chords[ChordSlot::paste()]),
      .copies = {kit::KeyChord{c.nativeCopyKeyCode, commandAlone},
                 kit::KeyChord{c.nativeCutKeyCode, commandAlone}},
      .shortcuts = {},
      .capturesEverything = false,
      .flowOn = false,
      .recordingShortcut = false,
  };
  for (ShortcutCommand command : ShortcutCommand::allCases) {
    // Empty slots are skipped, or the set would hold the chord with key code -1 that stands for
    // none.
    if (c.chords[command]) policy.shortcuts.insert(GlobalShortcutManager::chord(c.chords[command]));
  }
  return policy;
}

std::string displayCharacter(int64_t keyCode, const ShortcutKeyTranslating& translator) {
  return core::lower_case(GlobalShortcutManager::keyName(keyCode, translator),
                          core::IllFormedBytes::Replace);
}

// The native keys' codes and the tap's chords on them, with the key texts and
// the policy they make, as one value to publish.
std::shared_ptr<const GlobalShortcutManager::Chords> published(
    ShortcutChords chords, int64_t paste, int64_t copy, int64_t cut,
    const ShortcutKeyTranslating& translator) {
  GlobalShortcutManager::Chords c{
      .chords = chords, .keyChars = {},
      .nativePasteKeyCode = paste, .nativeCopyKeyCode = copy, .nativeCutKeyCode = cut,
      .policy = {}};
  for (ChordSlot slot : ShortcutChords::slots) {
    if (const auto& chord = c.chords[slot]) {
      // Slots without a chord keep the empty string they started with.
      c.keyChars[slot.index()] = displayCharacter(chord->keyCode, translator);
    }
  }
  // Comes last, because the policy is computed from the chords and native key codes already in the
  // value.
  c.policy = policyOf(c);
  return std::make_shared<const GlobalShortcutManager::Chords>(std::move(c));
}

// Until the first update: the chords former versions set by default, with ⌘V
// to paste, on the US layout's keys.
ShortcutChords beforeTheFirstUpdate() {
  ShortcutChords chords;
  for (const auto& [command, keyCode] : formerShortcutDefaults) {
    chords[command] = StoredChord{keyCode, StoredChord::shift | StoredChord::command};
  }
  // The paste slot belongs to no command, so the loop over the former defaults does not fill it.
  chords[ChordSlot::paste()] = StoredChord{9, StoredChord::command};
  return chords;
}

}  // namespace

GlobalShortcutManager::GlobalShortcutManager(const MacOSShortcutKeyTranslator& translator)
    : translator_(translator),
      chords_(published(beforeTheFirstUpdate(), 9, 8, 7, translator)) {}

void GlobalShortcutManager::updateFrom(const ShortcutChords& stored) {
  const int64_t paste = translator_.nativeKeyCode("v", 9);
  const int64_t copy = translator_.nativeKeyCode("c", 8);
  const int64_t cut = translator_.nativeKeyCode("x", 7);
  // A working copy, so the caller's stored chords keep their original key codes.
  ShortcutChords tapped = stored;
  for (ChordSlot slot : ShortcutChords::slots) {
    // If the layout types "v" with key code 47, a chord stored with 9 becomes 47 and keeps its
    // modifiers. A hot key's chord is dropped before that test, even when it is stored on 9.
    auto& chord = tapped[slot];
    if (slot.command() && slot.command()->isHotKey()) {
      chord = std::nullopt;
    } else if (chord && chord->keyCode == 9) {
      // A chord stored on the V key follows the layout's own V.
      chord->keyCode = paste;
    }
  }
  // Built before the lock is taken, so readers never wait for the translation of keys.
  auto next = published(tapped, paste, copy, cut, translator_);
  std::lock_guard guard(chordsLock_);
  // The swap leaves the old value in next, which was declared before the guard and so is released
  // after the lock is.
  chords_.swap(next);
}

std::shared_ptr<const GlobalShortcutManager::Chords> GlobalShortcutManager::chords() const {
  std::lock_guard guard(chordsLock_);
  return chords_;
}

kit::KeyGate::Policy GlobalShortcutManager::gatePolicy(bool capturesEverything, bool flowOn,
                                                       bool recordingShortcut) const {
  // Copies the policy, so setting the flags cannot alter the published value that other threads
  // may be reading.
  kit::KeyGate::Policy policy = chords()->policy;
  policy.capturesEverything = capturesEverything;
  policy.flowOn = flowOn;
  policy.recordingShortcut = recordingShortcut;
  return policy;
}

kit::KeyChord GlobalShortcutManager::chord(const std::optional<StoredChord>& stored) {
  if (!stored) return kit::KeyChord{-1, {}};
  return kit::KeyChord{stored->keyCode, kit::KeyChord::Modifiers::fromEventFlags(stored->modifiers)};
}

std::optional<std::string> GlobalShortcutManager::specialKeyName(int64_t keyCode) {
  // The app:: prefix matters: without it the name would find this method and recurse without end.
  // The same holds for keyName below.
  return app::specialKeyName(keyCode);
}

KeyTranslator GlobalShortcutManager::translating(const ShortcutKeyTranslating& translator) {
  // Captures the translator by reference, so the returned function must not outlive it.
  return [&translator](int64_t keyCode, uint8_t modifierKeyState) {
    return translator.translate(keyCode, modifierKeyState);
  };
}

std::string GlobalShortcutManager::keyName(int64_t keyCode,
                                           const ShortcutKeyTranslating& translator) {
  return app::keyName(keyCode, translating(translator));
}

std::string GlobalShortcutManager::displayString(int64_t keyCode, int64_t modifiers,
                                                 const ShortcutKeyTranslating& translator) {
  return chordName(keyCode, modifiers, translating(translator));
}

}  // namespace tavilune::app
