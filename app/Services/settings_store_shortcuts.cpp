/*
 * Reads key chords out of the settings, carries them from one settings value to another and moves
 * former default chords to the current ones. A command's key code and modifier integer are reached
 * through the pair of member pointers in shortcutPaths. Comparisons go through chord, which turns
 * both modifier forms into the same flags, so equal chords match however they were stored. The two
 * functions that change chords return a changed copy.
 */
#include "app/Services/settings_store_shortcuts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tavilune::app {
namespace {

// Key codes that takingShortcuts accepts without control, option or command held.
constexpr std::array<int64_t, 20> functionKeyCodes = {122, 120, 99,  118, 96,  97, 98,
                                                      100, 101, 109, 103, 111, 105, 107,
                                                      113, 106, 64,  79,  80,  90};
constexpr int64_t highestKeyCode = 127;

// Indexes by the enumerator's value, so shortcutPaths has to follow the order of ShortcutCommand.
const ChordPath& paths(ShortcutCommand command) {
  return shortcutPaths[static_cast<std::size_t>(command)];
}

std::optional<StoredChord> chordAt(const AppSettings& s, const ChordPath& path) {
  const int64_t code = s.*path.first;
  if (code < 0 || code > highestKeyCode) return std::nullopt;
  return StoredChord{code, modifierFlags(s.*path.second)};
}

void clear(AppSettings& s, const ChordPath& path) {
  s.*path.first = -1;
  s.*path.second = 0;
}

// Searched for another holder of a chord; a command left out here could end up sharing its chord.
constexpr ShortcutCommand allCommands[] = {
    ShortcutCommand::toggleFlow,    ShortcutCommand::showFlow,   ShortcutCommand::yes,
    ShortcutCommand::next,          ShortcutCommand::pasteWhatFits,
    ShortcutCommand::destinationMode, ShortcutCommand::capture,  ShortcutCommand::fillForward,
    ShortcutCommand::pasteAllAs,    ShortcutCommand::pasteAll,   ShortcutCommand::clearFlow,
    ShortcutCommand::back,          ShortcutCommand::repeatLast, ShortcutCommand::skip};

}  // namespace

// Tests each modifier in both forms, so 0x2400 gives control and command just as 0x140000 does.
uint64_t modifierFlags(int64_t stored) {
  if (stored < 0) return 0;
  const auto bits = static_cast<uint64_t>(stored);
  uint64_t flags = 0;
  if (bits & (modifierBits::shift | 0x1000)) flags |= modifierBits::shift;
  if (bits & (modifierBits::control | 0x400)) flags |= modifierBits::control;
  if (bits & (modifierBits::option | 0x800)) flags |= modifierBits::option;
  if (bits & (modifierBits::command | 0x2000)) flags |= modifierBits::command;
  return flags;
}

std::optional<StoredChord> chord(const AppSettings& settings, ShortcutCommand command) {
  return chordAt(settings, paths(command));
}

AppSettings takingShortcuts(const AppSettings& receiver, const AppSettings& from) {
  AppSettings out = receiver;
  for (const ChordPath& path : shortcutPaths) {
    const int64_t code = from.*path.first;
    // A removed chord is carried over as a removal, while an unusable code leaves the receiver's
    // chord as it is.
    if (code == -1) {
      clear(out, path);
      continue;
    }
    if (code < 0 || code > highestKeyCode) continue;
    const uint64_t mods = modifierFlags(from.*path.second);
    const bool held = mods & (modifierBits::control | modifierBits::option | modifierBits::command);
    const bool functionKey =
        std::find(functionKeyCodes.begin(), functionKeyCodes.end(), code) != functionKeyCodes.end();
    // Shift alone is not enough: code 0 with 0x20000 is passed over, code 122 with 0 is taken.
    if (held || functionKey) {
      out.*path.first = code;
      out.*path.second = from.*path.second;
    }
  }
  return out;
}

AppSettings reducingFormerShortcutDefaults(const AppSettings& settings) {
  constexpr uint64_t shiftCommand = modifierBits::shift | modifierBits::command;
  const std::pair<ShortcutCommand, int64_t> former[] = {
      {ShortcutCommand::toggleFlow, 3}, {ShortcutCommand::back, 11},
      {ShortcutCommand::repeatLast, 15}, {ShortcutCommand::skip, 40},
      {ShortcutCommand::showFlow, 35}, {ShortcutCommand::destinationMode, 2},
      {ShortcutCommand::pasteAll, 9},  {ShortcutCommand::clearFlow, 8}};

  std::vector<ShortcutCommand> listed;
  for (const auto& [command, code] : former) {
    if (chord(settings, command) == StoredChord{code, shiftCommand}) listed.push_back(command);
  }
  const auto toggle = chord(settings, ShortcutCommand::toggleFlow);
  // A toggle chord equal to the one for pasteAll gives way too, unless it is already listed.
  if (std::find(listed.begin(), listed.end(), ShortcutCommand::toggleFlow) == listed.end() &&
      toggle && toggle == chord(settings, ShortcutCommand::pasteAll)) {
    listed.push_back(ShortcutCommand::toggleFlow);
  }
  // Listed even though its default has not changed, so that it is given up below when another
  // command holds the same chord.
  if (chord(settings, ShortcutCommand::yes) == chord(AppSettings::defaults(), ShortcutCommand::yes)) {
    listed.push_back(ShortcutCommand::yes);
  }
  if (listed.empty()) return settings;

  AppSettings out = settings;
  // All listed chords are cleared before any is refilled; otherwise an old chord about to go could
  // block a new default.
  for (ShortcutCommand command : listed) clear(out, paths(command));
  for (ShortcutCommand command : listed) {
    const auto wanted = chord(AppSettings::defaults(), command);
    if (!wanted) continue;
    const bool taken = std::any_of(std::begin(allCommands), std::end(allCommands), [&](auto other) {
      return other != command && chord(out, other) == wanted;
    });
    if (taken) continue;
    out.*paths(command).first = wanted->keyCode;
    out.*paths(command).second = static_cast<int64_t>(wanted->modifiers);
  }
  return out;
}

}  // namespace tavilune::app
