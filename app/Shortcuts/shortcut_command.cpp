// Titles of the commands and their settings rows.
#include "app/Shortcuts/shortcut_command.h"

namespace tavilune::app {

std::string_view ShortcutCommand::title() const {
  // The nine with a row are titled as their rows.
  if (auto action = actionOf(*this)) return action->title();
  // Only the five commands without a row get this far.
  switch (value_) {
    case pasteAll:
      return "Paste All";
    case clearFlow:
      return "Clear Flow";
    case back:
      return "Back";
    case repeatLast:
      return "Repeat";
    case skip:
      return "Skip";
    default:
      return "";
  }
}

// Of the nine commands with a row, showFlow and destinationMode are left out; none of the five
// without a row is a hot key.
bool ShortcutCommand::isHotKey() const {
  switch (value_) {
    case toggleFlow:
    case yes:
    case next:
    case pasteWhatFits:
    case capture:
    case fillForward:
    case pasteAllAs:
      return true;
    default:
      return false;
  }
}

// The two conversions below cast by number alone, so both enums must keep the same order; this
// compares the ninth value of each.
static_assert(static_cast<int>(ShortcutCommand::pasteAllAs) ==
                  static_cast<int>(paper::ShortcutAction::pasteAllAs),
              "the first nine commands are the nine actions, in order");

std::optional<paper::ShortcutAction> actionOf(ShortcutCommand command) {
  // Values from pasteAll (9) on lie past the nine actions and must not reach the cast.
  if (!command.hasRow()) return std::nullopt;
  return paper::ShortcutAction(
      static_cast<paper::ShortcutAction::Value>(static_cast<ShortcutCommand::Value>(command)));
}

ShortcutCommand commandOf(paper::ShortcutAction action) {
  return static_cast<ShortcutCommand::Value>(static_cast<paper::ShortcutAction::Value>(action));
}

}  // namespace tavilune::app
