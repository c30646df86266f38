// Names of the commands and the rules over the stored chord pairs.
#include "app/Paper/shortcut_set.h"

#include <algorithm>

namespace tavilune::app {

// The match is exact and minds case: “skip” is found, “Skip” gives none.
std::optional<ShortcutCommand> ShortcutCommand::fromRawValue(std::string_view raw) {
  for (ShortcutCommand command : allCases) {
    if (command.rawValue() == raw) return command;
  }
  return std::nullopt;
}

// fromRawValue compares against these strings, so changing one stops the earlier spelling from
// being recognised. They must also stay distinct, or the first match would win.
std::string_view ShortcutCommand::rawValue() const {
  switch (value_) {
    case toggleFlow:
      return "toggleFlow";
    case showFlow:
      return "showFlow";
    case yes:
      return "yes";
    case next:
      return "next";
    case pasteWhatFits:
      return "pasteWhatFits";
    case destinationMode:
      return "destinationMode";
    case capture:
      return "capture";
    case fillForward:
      return "fillForward";
    case pasteAllAs:
      return "pasteAllAs";
    case pasteAll:
      return "pasteAll";
    case clearFlow:
      return "clearFlow";
    case back:
      return "back";
    case repeatLast:
      return "repeatLast";
    case skip:
      return "skip";
  }
  return "";
}

std::string_view ShortcutCommand::title() const {
  switch (value_) {
    case toggleFlow:
      return "Turn Flow on or off";
    case showFlow:
      return "Show the Flow";
    case yes:
      return "Yes";
    case next:
      return "Next";
    case pasteWhatFits:
      return "Paste What Fits";
    case destinationMode:
      return "Destination Mode";
    case capture:
      return "Capture with a rectangle";
    case fillForward:
      return "Fill Forward";
    case pasteAllAs:
      return "Paste All As";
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
  }
  return "";
}

// A command not listed here is recorded without the trial registration, so a new hot key has to be
// added.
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

// Reading turns both stored forms into one, so chords compare equal whichever form each was saved
// in.
std::optional<StoredChord> ShortcutSet::chord(ShortcutCommand command) const {
  const StoredPair& stored = pair(command);
  return StoredChord::read(stored.keyCode, stored.modifiers);
}

// The search follows allCases and leaves out the paste chord, which is no command;
// ShortcutRules::answer tests that one separately.
std::optional<ShortcutCommand> ShortcutSet::command(const StoredChord& chord,
                                                    ShortcutCommand besides) const {
  for (ShortcutCommand other : ShortcutCommand::allCases) {
    if (other != besides && this->chord(other) == chord) return other;
  }
  return std::nullopt;
}

std::vector<ShortcutCommand> ShortcutSet::rowless(const StoredChord& chord) const {
  std::vector<ShortcutCommand> holders;
  for (ShortcutCommand command : ShortcutCommand::allCases) {
    if (!command.hasRow() && this->chord(command) == chord) holders.push_back(command);
  }
  return holders;
}

// Lists the commands to reset, clears them all, then gives each its present default if no other
// command holds it.
ShortcutSet ShortcutSet::reducingFormerShortcutDefaults(const ShortcutSet& defaults) const {
  std::vector<ShortcutCommand> listed;
  for (const auto& [command, keyCode] : formerShortcutDefaults) {
    const StoredChord former{.keyCode = keyCode,
                             .modifiers = StoredChord::shift | StoredChord::command};
    if (chord(command) == former) listed.push_back(command);
  }
  const auto toggle = chord(ShortcutCommand::toggleFlow);
  // A toggle that shares its chord with Paste All is reset too, even if the chord was no former
  // default. The find keeps it from being listed twice.
  if (std::find(listed.begin(), listed.end(), ShortcutCommand::toggleFlow) == listed.end() &&
      toggle && toggle == chord(ShortcutCommand::pasteAll)) {
    listed.push_back(ShortcutCommand::toggleFlow);
  }
  // Yes is listed while it holds its own default, so the last loop keeps that chord only if no
  // other command has it.
  if (chord(ShortcutCommand::yes) == defaults.chord(ShortcutCommand::yes)) {
    listed.push_back(ShortcutCommand::yes);
  }
  if (listed.empty()) return *this;

  ShortcutSet reduced = *this;
  // All are cleared before any is refilled, so an old chord about to go can't block another
  // command's default.
  for (ShortcutCommand command : listed) reduced.pair(command) = StoredPair{};
  for (ShortcutCommand command : listed) {
    const auto wanted = defaults.chord(command);
    // A command left out of the list keeps its chord: if capture holds the toggle's default, the
    // toggle ends up empty.
    if (!wanted || reduced.command(*wanted, command)) continue;
    reduced.pair(command) = {wanted->keyCode, static_cast<int64_t>(wanted->modifiers)};
  }
  return reduced;
}

ShortcutSet ShortcutSet::takingShortcuts(const ShortcutSet& other) const {
  ShortcutSet taken = *this;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const StoredPair& theirs = other.pairs[i];
    // Exactly -1 means that no key is set, and this is carried over. Other negative codes fail to
    // read below and leave this set's pair alone.
    if (theirs.keyCode == -1) {
      taken.pairs[i] = StoredPair{};
      continue;
    }
    const auto chord = StoredChord::read(theirs.keyCode, theirs.modifiers);
    if (!chord) continue;
    // Shift alone is not enough, since shift with a letter is ordinary typing; a function key
    // needs no modifier.
    constexpr uint64_t makesAChord =
        StoredChord::control | StoredChord::option | StoredChord::command;
    if ((chord->modifiers & makesAChord) != 0 || StoredChord::isFunctionKey(chord->keyCode)) {
      // The pair is copied as stored, so a compact modifier value stays compact.
      taken.pairs[i] = theirs;
    }
  }
  return taken;
}

}  // namespace tavilune::app
