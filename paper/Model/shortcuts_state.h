// The Shortcuts pane's state: each action's chord and notice, the action
// being recorded, whose ⌘V it is, and which actions the build offers; with
// the rule that picks the pane's rows.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "paper/Model/chord.h"
#include "paper/Model/recorder_notice.h"
#include "paper/Model/shortcut_action.h"

namespace tavilune::paper {

struct ShortcutsFacts {
  bool pasteWhatFits = true;
  bool capture = true;
  bool destinationMode = true;
  bool fillForward = true;
  bool pasteAllAs = true;
  bool yesAnswers = true;  // the Yes key answers proposals

  // Whether the feature behind the action exists; the four keys of the Flow
  // itself always do.
  bool has(ShortcutAction action) const;

  friend bool operator==(const ShortcutsFacts&, const ShortcutsFacts&) = default;
};

struct ShortcutsState {
  // The order the pane shows the actions in, which is not their case order.
  static constexpr std::array<ShortcutAction::Value, 9> order = {
      ShortcutAction::toggleFlow,  ShortcutAction::showFlow,        ShortcutAction::yes,
      ShortcutAction::next,        ShortcutAction::destinationMode, ShortcutAction::capture,
      ShortcutAction::fillForward, ShortcutAction::pasteWhatFits,   ShortcutAction::pasteAllAs};
  // Next and Destination Mode are never listed together.
  static constexpr std::size_t mostRows = 8;

  // An action without an entry has no chord.
  std::map<ShortcutAction, Chord> chords = {{ShortcutAction::toggleFlow, Chord::toggleFlow},
                                            {ShortcutAction::yes, Chord::yes}};
  std::map<ShortcutAction, RecorderNotice> notices{};
  std::optional<ShortcutAction> recording{};
  bool commandVIsTavilunes = true;
  bool nextPastes = false;
  ShortcutsFacts facts{};

  // Whether the pane lists the action: Next only while ⌘V is not ours,
  // Destination Mode only while it is.
  bool lists(ShortcutAction action) const;
  // The listed actions in the pane's order.
  std::vector<ShortcutAction> rows() const;

  friend bool operator==(const ShortcutsState&, const ShortcutsState&) = default;
};

}  // namespace tavilune::paper
