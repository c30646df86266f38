/*
 * Judges whether a chord may become the key for a command and words the notice that explains the
 * answer. ShortcutRules::answer walks an ordered list of rules and returns at the first that
 * applies; it changes no setting, so acting on the answer is left to the caller. Its questions
 * about the system go through the functions of ShortcutEnvironment, which lets the rules run
 * without a real keyboard or hot-key service. ShortcutEnvironment::system builds those functions
 * on the platform's hot keys and the current layout.
 */
#include "app/HotKeys/shortcut_recorder.h"

#include <algorithm>
#include <map>

#include "app/Shortcuts/chord_names.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/key_text.h"
#include "app/HotKeys/hot_keys.h"
#include "core/item/unicode_text.h"

namespace tavilune::app {

namespace {
constexpr uint64_t shiftFlag = StoredChord::shift;
constexpr uint64_t controlFlag = StoredChord::control;
constexpr uint64_t optionFlag = StoredChord::option;
constexpr uint64_t commandFlag = StoredChord::command;

// The hot-key id of a test registration.
constexpr uint32_t probeID = 0xFFFF;

// Looked up by the exact set of modifiers, so an entry for Command says nothing about
// Shift-Command. These are key codes, so the match does not depend on what the layout types.
const std::map<uint64_t, std::set<int64_t>>& reservedKeys() {
  static const std::map<uint64_t, std::set<int64_t>> keys{
      {commandFlag, {48, 49}},
      {shiftFlag | commandFlag, {48}},
      {optionFlag | commandFlag, {49, 53}},
      {controlFlag | commandFlag, {49}},
  };
  return keys;
}

// Compared with what the layout types for the key, in lower case, so a reservation moves with its
// letter when the layout changes. Entries must be lower case to match.
const std::map<uint64_t, std::set<std::string>>& reservedLetters() {
  static const std::map<uint64_t, std::set<std::string>> letters{
      {commandFlag, {"q", "w", "h", "m", "c", "x", "v", "a", "z", "s", "n", "o", "p", "f", "t", ",",
                 ".", "`"}},
      {shiftFlag | commandFlag, {"z", "q", "3", "4", "5"}},
      {optionFlag | commandFlag, {"h"}},
      {controlFlag | commandFlag, {"q", "f"}},
  };
  return letters;
}

std::string lower(const std::string& text) {
  return core::lower_case(text, core::IllFormedBytes::Replace);
}

// The layout's letters as a translator, for naming the key.
class LetterTranslator final : public ShortcutKeyTranslating {
 public:
  // Keeps a reference to the function, so a translator must not outlive it; displayOf uses one
  // only within a single expression.
  explicit LetterTranslator(const std::function<std::optional<std::string>(int64_t)>& letter)
      : letter_(letter) {}
  // The modifier state is ignored because a chord is named by its bare key.
  std::optional<std::string> translate(int64_t keyCode, uint32_t) const override {
    return letter_(keyCode);
  }

 private:
  const std::function<std::optional<std::string>(int64_t)>& letter_;
};

std::string displayOf(const StoredChord& chord,
                      const std::function<std::optional<std::string>(int64_t)>& letter) {
  return shownChord(chord, GlobalShortcutManager::keyName(chord.keyCode, LetterTranslator(letter)))
      .display();
}

RecordingAnswer::Refused refused(const std::string& notSet, std::string line2, std::string reason) {
  return RecordingAnswer::Refused{
      paper::RecorderNotice{paper::RecorderNotice::Kind::refused, notSet, std::move(line2)},
      std::move(reason)};
}
}  // namespace

std::set<std::pair<int64_t, uint64_t>> SystemShortcuts::enabled(platform::HotKeys& hotKeys) {
  std::set<std::pair<int64_t, uint64_t>> chords;
  auto [status, list] = hotKeys.copySymbolicHotKeys();
  if (status != platform::HotKeyStatus::noErr || !list) return chords;
  for (const auto& entry : *list) {
    // An entry without a key code or modifiers cannot be compared with a chord, and one not marked
    // enabled does not hold its chord.
    if (entry.enabled != true || !entry.code || !entry.modifiers) continue;
    // The list uses Carbon modifier bits while StoredChord has its own, so each is carried over
    // singly. Carbon's 0x1100, for example, becomes Control with Command.
    uint64_t flags = 0;
    if (*entry.modifiers & platform::HotKeyModifiers::command) flags |= commandFlag;
    if (*entry.modifiers & platform::HotKeyModifiers::shift) flags |= shiftFlag;
    if (*entry.modifiers & platform::HotKeyModifiers::option) flags |= optionFlag;
    if (*entry.modifiers & platform::HotKeyModifiers::control) flags |= controlFlag;
    chords.insert({*entry.code, flags});
  }
  return chords;
}

std::optional<std::string> typedWithOption(const StoredChord& chord,
                                           const ShortcutKeyTranslating& translator) {
  // Shift is left out of the mask, so Option and Option-Shift pass, while adding Control or
  // Command ends here.
  if ((chord.modifiers & (controlFlag | optionFlag | commandFlag)) != optionFlag) return std::nullopt;
  const uint32_t state =
      platform::ModifierKeyState::option | ((chord.modifiers & shiftFlag) ? platform::ModifierKeyState::shift : 0);
  auto text = translator.translate(chord.keyCode, state);
  // A dead key, which gives no text by itself, and a character that cannot be seen, such as a
  // space, count as typing nothing.
  if (!text || text->empty() || KeyText::anyScalarIn(*text, KeyText::unprintableOrSeparator())) {
    return std::nullopt;
  }
  return text;
}

// The functions capture both arguments by reference, so the hot keys and the translator must
// outlive the environment.
ShortcutEnvironment ShortcutEnvironment::system(platform::HotKeys& hotKeys,
                                                const MacOSShortcutKeyTranslator& translator) {
  return ShortcutEnvironment{
      .systemHolds =
          [&hotKeys](const StoredChord& chord) {
            // The list is read again for every question, so a shortcut the user has just switched
            // off is no longer counted.
            return SystemShortcuts::enabled(hotKeys).contains({chord.keyCode, chord.modifiers});
          },
      .hotKeyIsFree =
          [&hotKeys](const StoredChord& chord) {
            // The only way used here to learn whether a chord is free is to try it. The
            // registration is exclusive, under an id of its own, and is let go at once so the
            // trial does not hold the chord itself.
            auto registration = hotKeys.registerHotKey(
                static_cast<uint32_t>(chord.keyCode), chord.carbonModifiers(),
                platform::HotKeyID{hotKeySignature, probeID}, platform::HotKeys::exclusive);
            if (registration.ref) hotKeys.unregisterHotKey(*registration.ref);
            // Only a report that the hot key exists means taken; a registration that fails for
            // another reason still counts as free.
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
  auto letters = reservedLetters().find(chord.modifiers);
  if (letters == reservedLetters().end()) return false;
  auto typed = letter(chord.keyCode);
  // A key for which the layout gives no letter is never reserved by this table.
  return typed && letters->second.contains(lower(*typed));
}

// The order of the rules decides which answer is given: refusals first, then taking the chord from
// commands without a row, then warnings, then a plain Set.
Recording ShortcutRules::answer(const StoredChord& chord, ShortcutCommand command,
                                const AppSettings& settings, const ShortcutEnvironment& environment) {
  const auto& pasteChord = settings.chords[ChordSlot::paste()];
  const auto letter = environment.letter(chord.keyCode);
  // Command-V is recognised by the letter, so it follows the layout; the stored paste chord is
  // compared as a whole.
  if ((chord.modifiers == StoredChord::command && letter && lower(*letter) == "v") ||
      (pasteChord && *pasteChord == chord)) {
    return RecordingAnswer::Refused{paper::RecorderNotice::commandV(), "commandV"};
  }
  // Recording a command's own chord again must end before the trial registration, which could find
  // the chord held by this very application.
  if (settings.chords[command] == chord) return RecordingAnswer::Set{};

  const std::string display = displayOf(chord, environment.letter);
  const std::string notSet = display + " was not set.";
  if (auto holder = settings.chords.holder(chord, command); holder && holder->hasRow()) {
    return refused(notSet, "It is already the key for “" + std::string(holder->title()) + "”.",
                   "inUse");
  }
  auto rowless = settings.chords.rowless(chord);
  // The command being recorded may be among the holders, and it must not be reported as losing the
  // chord to itself.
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
  if (command.isHotKey() && !environment.hotKeyIsFree(chord)) {
    return refused(notSet, "Another app already holds it as a key that works everywhere. Choose another.",
                   "taken");
  }
  // Reached only when nothing refuses the chord, so no command loses its key to a recording that
  // fails. The notice names the first holder, while the answer lists them all.
  if (!rowless.empty()) {
    return RecordingAnswer::Took{
        paper::RecorderNotice::note("It was the key for " + std::string(rowless.front().title()) + "."),
        rowless};
  }
  const std::string isSet = display + " is set.";
  // Both bits are needed, with or without others: Control-Option-Command-K is warned about,
  // Option-Command-Z is not.
  if ((chord.modifiers & controlFlag) && (chord.modifiers & optionFlag)) {
    return RecordingAnswer::Warned{paper::RecorderNotice{
        paper::RecorderNotice::Kind::warning, isSet,
        "VoiceOver uses Control and Option for its own commands. With VoiceOver on, this key may "
        "not reach Tavilune."}};
  }
  if (chord.modifiers & (commandFlag | controlFlag)) return RecordingAnswer::Set{};
  if (auto typed = environment.typedCharacter(chord)) {
    return RecordingAnswer::Warned{paper::RecorderNotice{
        paper::RecorderNotice::Kind::warning, isSet,
        "On this keyboard it also types “" + *typed +
            "”, which you can no longer type while Tavilune runs."}};
  }
  return RecordingAnswer::Set{};
}

}  // namespace tavilune::app
