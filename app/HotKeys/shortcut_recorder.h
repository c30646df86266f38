// Recording a chord for a command: the rules that refuse it, warn about it,
// take it from commands without a row, or simply set it; the four questions
// they ask of the system; and the chord as the settings screens show it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/Shortcuts/shortcut_set.h"
#include "app/Shortcuts/stored_chord.h"
#include "app/Services/settings_store_app_settings.h"
#include "app/Services/shortcut_key_translator.h"
#include "paper/Model/recorder_notice.h"
#include "platform/hotkeys.h"

namespace tavilune::app {

namespace RecordingAnswer {
struct Warned {
  paper::RecorderNotice notice;
  friend bool operator==(const Warned&, const Warned&) = default;
};
struct Took {
  paper::RecorderNotice notice;
  std::vector<ShortcutCommand> from;
  friend bool operator==(const Took& a, const Took& b) {
    return a.notice == b.notice && a.from.size() == b.from.size() &&
           std::equal(a.from.begin(), a.from.end(), b.from.begin(),
                      [](ShortcutCommand x, ShortcutCommand y) { return x.rawValue() == y.rawValue(); });
  }
};
struct Refused {
  paper::RecorderNotice notice;
  std::string reason;
  friend bool operator==(const Refused&, const Refused&) = default;
};
struct Set {
  friend bool operator==(const Set&, const Set&) = default;
};
}  // namespace RecordingAnswer
using Recording = std::variant<RecordingAnswer::Warned, RecordingAnswer::Took,
                               RecordingAnswer::Refused, RecordingAnswer::Set>;

// What the rules ask of the system.
struct ShortcutEnvironment {
  std::function<bool(const StoredChord&)> systemHolds;
  std::function<bool(const StoredChord&)> hotKeyIsFree;
  std::function<std::optional<std::string>(const StoredChord&)> typedCharacter;
  std::function<std::optional<std::string>(int64_t keyCode)> letter;

  // The running system's answers.
  static ShortcutEnvironment system(platform::HotKeys& hotKeys,
                                    const MacOSShortcutKeyTranslator& translator);
};

namespace SystemShortcuts {
// The system's enabled keyboard shortcuts; none when they cannot be read.
std::set<std::pair<int64_t, uint64_t>> enabled(platform::HotKeys& hotKeys);
}  // namespace SystemShortcuts

// The character an Option chord types, when it types one that can be seen.
std::optional<std::string> typedWithOption(const StoredChord& chord,
                                           const ShortcutKeyTranslating& translator);

namespace ShortcutRules {
Recording answer(const StoredChord& chord, ShortcutCommand command, const AppSettings& settings,
                 const ShortcutEnvironment& environment);
bool isReserved(const StoredChord& chord,
                const std::function<std::optional<std::string>(int64_t)>& letter);
}  // namespace ShortcutRules

}  // namespace tavilune::app
