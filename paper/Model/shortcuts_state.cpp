/*
 * Works out which rows the Shortcuts pane shows. rows() walks the fixed display order and keeps
 * each action that lists() accepts; lists() has its own rules for three actions and leaves the
 * rest to has().
 */
#include "paper/Model/shortcuts_state.h"

namespace tavilune::paper {

bool ShortcutsFacts::has(ShortcutAction action) const {
  switch (action) {
    case ShortcutAction::toggleFlow:
    case ShortcutAction::showFlow:
    case ShortcutAction::yes:
    case ShortcutAction::next:
      return true;
    case ShortcutAction::pasteWhatFits:
      return pasteWhatFits;
    case ShortcutAction::destinationMode:
      return destinationMode;
    case ShortcutAction::capture:
      return capture;
    case ShortcutAction::fillForward:
      return fillForward;
    case ShortcutAction::pasteAllAs:
      return pasteAllAs;
  }
  return false;
}

bool ShortcutsState::lists(ShortcutAction action) const {
  switch (action) {
    case ShortcutAction::yes:
      // has() is true for this action whatever the facts say, so the row depends on yesAnswers
      // instead.
      return facts.yesAnswers;
    case ShortcutAction::next:
      return !commandVIsTavilunes;
    case ShortcutAction::destinationMode:
      return commandVIsTavilunes && facts.destinationMode;
    default:
      return facts.has(action);
  }
}

std::vector<ShortcutAction> ShortcutsState::rows() const {
  std::vector<ShortcutAction> listed;
  // Reserving saves reallocations and is no cap.
  listed.reserve(mostRows);
  for (ShortcutAction action : order) {
    if (lists(action)) listed.push_back(action);
  }
  return listed;
}

}  // namespace tavilune::paper
