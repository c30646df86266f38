/*
 * Decides whether a recorded chord may be given to a command, and what the person is told about
 * it. ShortcutRules::answer runs its checks in a fixed order, and the first one that matches gives
 * the answer. It looks first at the chords already in the settings, then at the reserved tables,
 * then at what the system and other apps hold. Those live facts arrive through the callbacks of
 * ShortcutEnvironment, which system() binds to the hot-key service and the keyboard translator.
 * Nothing here changes the settings: the caller gets an answer to act on.
 */
#include "app/Paper/shortcut_recorder.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <map>

#include "app/Paper/chord_names.h"
#include "app/Paper/hot_keys.h"
#include "core/item/unicode_text.h"

namespace tavilune::app {

namespace {
constexpr uint64_t shift = StoredChord::shift;
constexpr uint64_t control = StoredChord::control;
constexpr uint64_t option = StoredChord::option;
constexpr uint64_t command = StoredChord::command;

// The hot-key id of a test registration.
constexpr uint32_t probeID = 0xFFFF;

// Chords matched by key code, whatever the keyboard layout. The map key is the whole modifier
// mask: key 49 is listed under command alone but not under shift and command, so that chord is not
// found here.
const std::map<uint64_t, std::set<int64_t>>& reservedKeys() {
  static const std::map<uint64_t, std::set<int64_t>> keys{
      {command, {48, 49}},
      {shift | command, {48}},
      {option | command, {49, 53}},
      {control | command, {49}},
  };
  return keys;
}

// Chords matched by the character the key types, so they follow the layout. Entries must be lower
// case, because isReserved lowers the typed text before the lookup.
const std::map<uint64_t, std::set<std::string>>& reservedLetters() {
  static const std::map<uint64_t, std::set<std::string>> letters{
      {command, {"q", "w", "h", "m", "c", "x", "v", "a", "z", "s", "n", "o", "p", "f", "t", ",",
                 ".", "`"}},
      {shift | command, {"z", "q", "3", "4", "5"}},
      {option | command, {"h"}},
      {control | command, {"q", "f"}},
  };
  return letters;
}

std::string lower(const std::string& text) {
  return core::lower_case(text, core::IllFormedBytes::Replace);
}

bool seenAsText(const std::string& text) {
  // Characters of these categories show nothing readable when a notice quotes them. One is enough
  // to reject the whole text.
  const uint32_t hidden = U_MASK(U_SPACE_SEPARATOR) | U_MASK(U_LINE_SEPARATOR) |
                          U_MASK(U_PARAGRAPH_SEPARATOR) | U_MASK(U_CONTROL_CHAR) |
                          U_MASK(U_FORMAT_CHAR) | U_MASK(U_SURROGATE) |
                          U_MASK(U_PRIVATE_USE_CHAR) | U_MASK(U_UNASSIGNED);
  std::size_t at = 0;
  while (at < text.size()) {
    if (U_GET_GC_MASK(static_cast<UChar32>(core::next_code_point(text, at))) & hidden) return false;
  }
  // Empty text never enters the loop, so it has to be turned down here.
  return !text.empty();
}

std::string displayOf(const StoredChord& chord,
                      const std::function<std::optional<std::string>(int64_t)>& letter) {
  // A plain cast would wrap 65536 to key 0 and show the wrong name; the clamp gives 65535 instead,
  // and -1 gives 0.
  const auto keyCode = static_cast<uint16_t>(std::clamp<int64_t>(chord.keyCode, 0, 65535));
  return Chord{.keyCode = keyCode,
               .modifiers = Chord::Modifiers::of(chord.modifiers),
               .keyName = keyName(keyCode, [&letter](int64_t code, uint8_t) { return letter(code); })}
      .display();
}

RecordingAnswer::Refused refused(const std::string& notSet, std::string line2, std::string reason) {
  return RecordingAnswer::Refused{
      RecorderNotice{RecorderNotice::Kind::refused, notSet, std::move(line2)}, std::move(reason)};
}
}  // namespace

// The cast keeps the number as it is, so ShortcutAction must number its values like the commands
// that have a row.
std::optional<ShortcutAction> actionOf(ShortcutCommand command) {
  if (!command.hasRow()) return std::nullopt;
  return static_cast<ShortcutAction>(static_cast<ShortcutCommand::Value>(command));
}

Chord::Modifiers Chord::Modifiers::of(uint64_t flags) {
  return Modifiers{.control = (flags & StoredChord::control) != 0,
                   .option = (flags & StoredChord::option) != 0,
                   .shift = (flags & StoredChord::shift) != 0,
                   .command = (flags & StoredChord::command) != 0};
}

// The signs come in a fixed order, whatever order the keys were pressed in: shift and command with
// key name “F” give “⇧⌘F”.
std::string Chord::display() const {
  std::string text;
  if (modifiers.control) text += "⌃";
  if (modifiers.option) text += "⌥";
  if (modifiers.shift) text += "⇧";
  if (modifiers.command) text += "⌘";
  return text + keyName;
}

RecorderNotice RecorderNotice::commandV() {
  return RecorderNotice{Kind::refused, "⌘V was not set.",
                        "It needs no setting: it is Tavilune’s while items wait, and the Mac’s the "
                        "rest of the time."};
}

std::set<std::pair<int64_t, uint64_t>> SystemShortcuts::enabled(platform::HotKeys& hotKeys) {
  std::set<std::pair<int64_t, uint64_t>> chords;
  auto [status, list] = hotKeys.copySymbolicHotKeys();
  // When the list can't be read the set is empty, so the system check then refuses nothing.
  if (status != platform::HotKeyStatus::noErr || !list) return chords;
  for (const auto& entry : *list) {
    if (entry.enabled != true || !entry.code || !entry.modifiers) continue;
    // The system's modifier bits are rebuilt as StoredChord bits, since systemHolds looks for an
    // exact pair of key code and modifiers.
    uint64_t flags = 0;
    if (*entry.modifiers & platform::HotKeyModifiers::command) flags |= command;
    if (*entry.modifiers & platform::HotKeyModifiers::shift) flags |= shift;
    if (*entry.modifiers & platform::HotKeyModifiers::option) flags |= option;
    if (*entry.modifiers & platform::HotKeyModifiers::control) flags |= control;
    chords.insert({*entry.code, flags});
  }
  return chords;
}

std::optional<std::string> typedWithOption(const StoredChord& chord,
                                           const ShortcutKeyTranslating& translator) {
  // Shift is left out of the mask, so option and option with shift both go on, while adding
  // command or control ends here.
  if ((chord.modifiers & (control | option | command)) != option) return std::nullopt;
  const uint32_t state =
      platform::ModifierKeyState::option | ((chord.modifiers & shift) ? platform::ModifierKeyState::shift : 0);
  auto text = translator.translate(chord.keyCode, state);
  if (!text || !seenAsText(*text)) return std::nullopt;
  return text;
}

// The callbacks keep references to both arguments, so these must outlive the returned environment.
ShortcutEnvironment ShortcutEnvironment::system(platform::HotKeys& hotKeys,
                                                const MacOSShortcutKeyTranslator& translator) {
  return ShortcutEnvironment{
      .systemHolds =
          [&hotKeys](const StoredChord& chord) {
            // The list is read again for each check, so a change in System Settings counts at the
            // next recording.
            return SystemShortcuts::enabled(hotKeys).contains({chord.keyCode, chord.modifiers});
          },
      .hotKeyIsFree =
          [&hotKeys](const StoredChord& chord) {
            // The only test is to try: the chord is registered exclusively under the probe id and
            // released at once, or the probe itself would go on holding it.
            auto registration = hotKeys.registerHotKey(
                static_cast<uint32_t>(chord.keyCode), chord.carbonModifiers(),
                platform::HotKeyID{hotKeySignature, probeID}, platform::HotKeys::exclusive);
            if (registration.ref) hotKeys.unregisterHotKey(*registration.ref);
            // Any other failure counts as free, so an unrelated error does not blame another app.
            return registration.status != platform::HotKeyStatus::hotKeyExists;
          },
      .typedCharacter = [&translator](const StoredChord& chord) {
        return typedWithOption(chord, translator);
      },
      .letter = [&translator](int64_t keyCode) { return translator.translate(keyCode, 0); },
  };
}

bool ShortcutRules::isReserved(const StoredChord& chord,
                               const std::function<std::optional<std::string>(int64_t)>& letter) {
  if (auto keys = reservedKeys().find(chord.modifiers);
      keys != reservedKeys().end() && keys->second.contains(chord.keyCode)) {
    return true;
  }
  // Modifiers without an entry end the search before the keyboard is asked for a letter.
  auto letters = reservedLetters().find(chord.modifiers);
  if (letters == reservedLetters().end()) return false;
  auto typed = letter(chord.keyCode);
  return typed && letters->second.contains(lower(*typed));
}

Recording ShortcutRules::answer(const StoredChord& chord, ShortcutCommand command,
                                const ShortcutSet& settings, const ShortcutEnvironment& environment) {
  const auto& paste = settings.pairs[ShortcutSet::pasteIndex];
  const auto pasteChord = StoredChord::read(paste.keyCode, paste.modifiers);
  const auto letter = environment.letter(chord.keyCode);
  // ⌘V is recognised by its letter, and only with command alone. The second test covers a paste
  // chord stored as something else.
  if ((chord.modifiers == StoredChord::command && letter && lower(*letter) == "v") ||
      (pasteChord && *pasteChord == chord)) {
    return RecordingAnswer::Refused{RecorderNotice::commandV(), "commandV"};
  }
  // Recording the command's present chord again succeeds here, before a trial registration could
  // meet one that is already in place.
  if (settings.chord(command) == chord) return RecordingAnswer::Set{};

  const std::string display = displayOf(chord, environment.letter);
  const std::string notSet = display + " was not set.";
  // Commands with a row come first in allCases, so a holder without a row means that no other
  // command with a row has this chord.
  if (auto holder = settings.command(chord, command); holder && holder->hasRow()) {
    return refused(notSet, "It is already the key for “" + std::string(holder->title()) + "”.",
                   "inUse");
  }
  // Collected now but answered only after the refusals, so a refused chord is taken from nobody.
  auto rowless = settings.rowless(chord);
  std::erase_if(rowless, [&](ShortcutCommand c) { return c == command; });
  if (isReserved(chord, environment.letter)) {
    return refused(notSet, "Every app on the Mac answers it itself. Choose a key that nothing uses.",
                   "reserved");
  }
  if (environment.systemHolds(chord)) {
    return refused(notSet,
                   "macOS uses it. Its own keys are in System Settings, under Keyboard › Keyboard "
                   "Shortcuts.",
                   "system");
  }
  // The trial registration runs only for commands that are hot keys.
  if (command.isHotKey() && !environment.hotKeyIsFree(chord)) {
    return refused(notSet, "Another app already holds it as a key that works everywhere. Choose another.",
                   "taken");
  }
  // This returns before the warnings below. The notice names the first holder, while the answer
  // carries them all.
  if (!rowless.empty()) {
    return RecordingAnswer::Took{
        RecorderNotice{RecorderNotice::Kind::note,
                       "It was the key for " + std::string(rowless.front().title()) + ".", ""},
        rowless};
  }
  const std::string isSet = display + " is set.";
  if ((chord.modifiers & control) && (chord.modifiers & option)) {
    return RecordingAnswer::Warned{RecorderNotice{
        RecorderNotice::Kind::warning, isSet,
        "VoiceOver uses Control and Option for its own commands. With VoiceOver on, this key may "
        "not reach Tavilune."}};
  }
  // Only chords with no modifier, shift, option or both are left to be tested for a typed
  // character.
  if (chord.modifiers & (command | control)) return RecordingAnswer::Set{};
  if (auto typed = environment.typedCharacter(chord)) {
    return RecordingAnswer::Warned{RecorderNotice{
        RecorderNotice::Kind::warning, isSet,
        "On this keyboard it also types “" + *typed +
            "”, which you can no longer type while Tavilune runs."}};
  }
  return RecordingAnswer::Set{};
}

}  // namespace tavilune::app
