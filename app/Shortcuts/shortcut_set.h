// The fourteen commands a person can put on a keyboard shortcut, and the rules
// that read, compare, migrate and carry over the chords the settings store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Shortcuts/stored_chord.h"
#include "base/enum_names.h"
#include "app/Services/settings_store_app_settings.h"
#include "paper/Model/shortcut_action.h"

namespace tavilune::app {

class ShortcutCommand {
 public:
  enum Value : uint8_t {
    toggleFlow,
    showFlow,
    yes,
    next,
    pasteWhatFits,
    destinationMode,
    capture,
    fillForward,
    pasteAllAs,
    pasteAll,
    clearFlow,
    back,
    repeatLast,
    skip
  };
  static constexpr auto names = base::enumNames<Value>({{toggleFlow, "toggleFlow"},
                                                        {showFlow, "showFlow"},
                                                        {yes, "yes"},
                                                        {next, "next"},
                                                        {pasteWhatFits, "pasteWhatFits"},
                                                        {destinationMode, "destinationMode"},
                                                        {capture, "capture"},
                                                        {fillForward, "fillForward"},
                                                        {pasteAllAs, "pasteAllAs"},
                                                        {pasteAll, "pasteAll"},
                                                        {clearFlow, "clearFlow"},
                                                        {back, "back"},
                                                        {repeatLast, "repeatLast"},
                                                        {skip, "skip"}});
  static constexpr std::array<Value, 14> allCases = names.values();

  constexpr ShortcutCommand(Value value) : value_(value) {}

  static std::optional<ShortcutCommand> fromRawValue(std::string_view raw) {
    const auto value = names.value(raw);
    return value ? std::optional<ShortcutCommand>(*value) : std::nullopt;
  }
  std::string_view rawValue() const { return names.name(value_); }
  std::string_view title() const;
  // Its chord is tested against the system's own global hot keys when recorded.
  bool isHotKey() const;
  // The first nine have a row in the settings screens, in the same order.
  constexpr bool hasRow() const { return value_ <= pasteAllAs; }

  // The settings fields that store the command's chord.
  const ChordPath& paths() const { return shortcutPaths[value_]; }

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

// The row of a command; none for the five without one.
std::optional<paper::ShortcutAction> actionOf(ShortcutCommand command);
// The command of a row: the first nine commands are the rows, in order.
ShortcutCommand commandOf(paper::ShortcutAction action);

// The chords former versions set by default, all with shift and command.
inline constexpr std::array<std::pair<ShortcutCommand::Value, int64_t>, 8> formerShortcutDefaults =
    {{
        {ShortcutCommand::toggleFlow, 3},
        {ShortcutCommand::back, 11},
        {ShortcutCommand::repeatLast, 15},
        {ShortcutCommand::skip, 40},
        {ShortcutCommand::showFlow, 35},
        {ShortcutCommand::destinationMode, 2},
        {ShortcutCommand::pasteAll, 9},
        {ShortcutCommand::clearFlow, 8},
    }};

// The command's chord; none when its stored pair holds no usable chord.
std::optional<StoredChord> chord(const AppSettings& settings, ShortcutCommand command);
// The first command other than `besides` whose chord equals `holding`.
std::optional<ShortcutCommand> command(const AppSettings& settings, const StoredChord& holding,
                                       ShortcutCommand besides);
// The commands without a settings row whose chord equals `holding`.
std::vector<ShortcutCommand> rowless(const AppSettings& settings, const StoredChord& holding);
// Chords that former versions set by default give way to the current
// defaults; the settings unchanged when nothing is to change.
AppSettings reducingFormerShortcutDefaults(const AppSettings& settings);
// `receiver` with every valid chord pair of `from` carried over.
AppSettings takingShortcuts(const AppSettings& receiver, const AppSettings& from);

}  // namespace tavilune::app
