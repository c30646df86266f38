// The one-time migration of former default chords and carrying chords over.
#include "app/Shortcuts/shortcut_set.h"

#include <algorithm>
#include <vector>

namespace tavilune::app {

ShortcutChords reducingFormerShortcutDefaults(const ShortcutChords& chords) {
  const ShortcutChords defaults = ShortcutChords::defaults();
  std::vector<ShortcutCommand> listed;
  for (const auto& [command, keyCode] : formerShortcutDefaults) {
    const StoredChord former{.keyCode = keyCode,
                             .modifiers = StoredChord::shift | StoredChord::command};
    if (chords[command] == former) listed.push_back(command);
  }
  const auto& toggle = chords[ShortcutCommand::toggleFlow];
  // The search keeps the toggle from being listed twice, and testing toggle itself keeps two empty
  // slots from counting as a shared chord.
  if (std::find(listed.begin(), listed.end(), ShortcutCommand::toggleFlow) == listed.end() &&
      toggle && toggle == chords[ShortcutCommand::pasteAll]) {
    listed.push_back(ShortcutCommand::toggleFlow);
  }
  // A yes still on its default is listed too, so that it keeps the chord only if no other command
  // holds it.
  if (chords[ShortcutCommand::yes] == defaults[ShortcutCommand::yes]) {
    listed.push_back(ShortcutCommand::yes);
  }
  if (listed.empty()) return chords;

  ShortcutChords reduced = chords;
  // All listed slots are emptied before any default is handed out, so holder sees only chords that
  // stay or were just given.
  for (ShortcutCommand cleared : listed) reduced[cleared] = std::nullopt;
  for (ShortcutCommand cleared : listed) {
    const auto& wanted = defaults[cleared];
    // A command without a default stays empty, and so does one whose default another command
    // holds.
    if (!wanted || reduced.holder(*wanted, cleared)) continue;
    reduced[cleared] = wanted;
  }
  return reduced;
}

ShortcutChords takingShortcuts(const ShortcutChords& receiver, const ShortcutChords& from) {
  ShortcutChords taken = receiver;
  constexpr uint64_t makesAChord =
      StoredChord::control | StoredChord::option | StoredChord::command;
  for (ChordSlot slot : ShortcutChords::slots) {
    const auto& theirs = from[slot];
    // Shift alone does not count: ⇧A leaves the receiver's chord as it was, while ⇧F5 is taken. An
    // empty slot in `from` empties the receiver's.
    if (!theirs || (theirs->modifiers & makesAChord) != 0 ||
        StoredChord::isFunctionKey(theirs->keyCode)) {
      taken[slot] = theirs;
    }
  }
  return taken;
}

}  // namespace tavilune::app
