// Finding the commands that hold a chord.
#include "app/Shortcuts/shortcut_chords.h"

namespace tavilune::app {

std::optional<ShortcutCommand> ShortcutChords::holder(const StoredChord& holding,
                                                      ShortcutCommand besides) const {
  // allCases leaves out the paste slot, so a chord that only paste holds has no holder here.
  for (ShortcutCommand other : ShortcutCommand::allCases) {
    // An empty slot compares unequal to any chord, so commands without one are passed over.
    if (other != besides && (*this)[other] == holding) return other;
  }
  return std::nullopt;
}

std::vector<ShortcutCommand> ShortcutChords::rowless(const StoredChord& holding) const {
  std::vector<ShortcutCommand> holders;
  for (ShortcutCommand command : ShortcutCommand::allCases) {
    if (!command.hasRow() && (*this)[command] == holding) holders.push_back(command);
  }
  return holders;
}

}  // namespace tavilune::app
