// The rules that migrate and carry over the chords the settings store.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "app/Shortcuts/shortcut_chords.h"

namespace tavilune::app {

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

// Chords that former versions set by default give way to the current
// defaults; the chords unchanged when nothing is to change.
ShortcutChords reducingFormerShortcutDefaults(const ShortcutChords& chords);
// `receiver` with every chord of `from` carried over that is none or makes a
// chord on its own: with Control, Option or Command, or on a function key.
ShortcutChords takingShortcuts(const ShortcutChords& receiver, const ShortcutChords& from);

}  // namespace tavilune::app
