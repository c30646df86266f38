// TEMPORARY home, until the shortcut commands and stored chords land, of the
// chord operations the settings load uses: reading a command's chord,
// carrying chords over from rejected settings, and the one-time removal of
// former default chords.
#pragma once

#include <cstdint>
#include <optional>

#include "app/Services/settings_store_app_settings.h"

namespace tavilune::app {

enum class ShortcutCommand {
  toggleFlow, showFlow, yes, next, pasteWhatFits, destinationMode, capture, fillForward,
  pasteAllAs, pasteAll, clearFlow, back, repeatLast, skip,
};

// A chord as the settings hold it: a key code and the four event-mask modifier bits.
struct StoredChord {
  int64_t keyCode = 0;
  uint64_t modifiers = 0;
  bool operator==(const StoredChord&) const = default;
};

namespace modifierBits {
inline constexpr uint64_t shift = 0x20000, control = 0x40000, option = 0x80000,
                          command = 0x100000;
}  // namespace modifierBits

// Either bit form read as the event-mask bits; other bits, and a negative integer, give none.
uint64_t modifierFlags(int64_t stored);

// None for a key code outside 0...127: a damaged preference must not reach a hot key.
std::optional<StoredChord> chord(const AppSettings& settings, ShortcutCommand command);
AppSettings takingShortcuts(const AppSettings& receiver, const AppSettings& from);
AppSettings reducingFormerShortcutDefaults(const AppSettings& settings);

}  // namespace tavilune::app
