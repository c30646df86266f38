// Titles of the commands and the rules over the stored chord pairs.
#include "app/Shortcuts/shortcut_set.h"

#include <algorithm>

namespace tavilune::app {

std::string_view ShortcutCommand::title() const {
  // The nine with a row are titled as their rows.
  if (auto action = actionOf(*this)) return action->title();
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

static_assert(static_cast<int>(ShortcutCommand::pasteAllAs) ==
                  static_cast<int>(paper::ShortcutAction::pasteAllAs),
              "the first nine commands are the nine actions, in order");

std::optional<paper::ShortcutAction> actionOf(ShortcutCommand command) {
  if (!command.hasRow()) return std::nullopt;
  return paper::ShortcutAction(
      static_cast<paper::ShortcutAction::Value>(static_cast<ShortcutCommand::Value>(command)));
}

ShortcutCommand commandOf(paper::ShortcutAction action) {
  return static_cast<ShortcutCommand::Value>(static_cast<paper::ShortcutAction::Value>(action));
}

namespace {

// One stored pair: a key code (-1 for none) and a modifier integer in either form.
struct StoredPair {
  int64_t keyCode = -1;
  int64_t modifiers = 0;
};

StoredPair pairOf(const AppSettings& settings, const ChordPath& path) {
  return {settings.*path.first, settings.*path.second};
}

void write(AppSettings& settings, const ChordPath& path, StoredPair pair) {
  settings.*path.first = pair.keyCode;
  settings.*path.second = pair.modifiers;
}

}  // namespace

std::optional<StoredChord> chord(const AppSettings& settings, ShortcutCommand command) {
  const StoredPair stored = pairOf(settings, command.paths());
  return StoredChord::read(stored.keyCode, stored.modifiers);
}

std::optional<ShortcutCommand> command(const AppSettings& settings, const StoredChord& holding,
                                       ShortcutCommand besides) {
  for (ShortcutCommand other : ShortcutCommand::allCases) {
    if (other != besides && chord(settings, other) == holding) return other;
  }
  return std::nullopt;
}

std::vector<ShortcutCommand> rowless(const AppSettings& settings, const StoredChord& holding) {
  std::vector<ShortcutCommand> holders;
  for (ShortcutCommand command : ShortcutCommand::allCases) {
    if (!command.hasRow() && chord(settings, command) == holding) holders.push_back(command);
  }
  return holders;
}

AppSettings reducingFormerShortcutDefaults(const AppSettings& settings) {
  const AppSettings& defaults = AppSettings::defaults();
  std::vector<ShortcutCommand> listed;
  for (const auto& [command, keyCode] : formerShortcutDefaults) {
    const StoredChord former{.keyCode = keyCode,
                             .modifiers = StoredChord::shift | StoredChord::command};
    if (chord(settings, command) == former) listed.push_back(command);
  }
  const auto toggle = chord(settings, ShortcutCommand::toggleFlow);
  if (std::find(listed.begin(), listed.end(), ShortcutCommand::toggleFlow) == listed.end() &&
      toggle && toggle == chord(settings, ShortcutCommand::pasteAll)) {
    listed.push_back(ShortcutCommand::toggleFlow);
  }
  if (chord(settings, ShortcutCommand::yes) == chord(defaults, ShortcutCommand::yes)) {
    listed.push_back(ShortcutCommand::yes);
  }
  if (listed.empty()) return settings;

  AppSettings reduced = settings;
  for (ShortcutCommand cleared : listed) write(reduced, cleared.paths(), StoredPair{});
  for (ShortcutCommand cleared : listed) {
    const auto wanted = chord(defaults, cleared);
    if (!wanted || command(reduced, *wanted, cleared)) continue;
    write(reduced, cleared.paths(), {wanted->keyCode, static_cast<int64_t>(wanted->modifiers)});
  }
  return reduced;
}

AppSettings takingShortcuts(const AppSettings& receiver, const AppSettings& from) {
  AppSettings taken = receiver;
  for (const ChordPath& path : shortcutPaths) {
    const StoredPair theirs = pairOf(from, path);
    if (theirs.keyCode == -1) {
      write(taken, path, StoredPair{});
      continue;
    }
    // A negative modifier integer is damage: no version writes one.
    const auto chord = StoredChord::read(theirs.keyCode, theirs.modifiers);
    if (!chord || theirs.modifiers < 0) continue;
    constexpr uint64_t makesAChord =
        StoredChord::control | StoredChord::option | StoredChord::command;
    if ((chord->modifiers & makesAChord) != 0 || StoredChord::isFunctionKey(chord->keyCode)) {
      write(taken, path, theirs);
    }
  }
  return taken;
}

}  // namespace tavilune::app
