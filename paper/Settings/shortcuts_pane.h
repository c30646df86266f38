// The Shortcuts pane: why ⌘V has no row, the listed actions in four groups,
// each row with its recorder and the notice its last recording left, and
// Restore Defaults. Every change goes out through `send`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "paper/Model/settings_intent.h"
#include "paper/Model/shortcuts_state.h"
#include "ui/node.h"

namespace tavilune::paper {

struct ShortcutsPane {
  struct Group {
    std::string title;
    std::vector<ShortcutAction> actions;
    friend bool operator==(const Group&, const Group&) = default;
  };

  ShortcutsState state;
  std::function<void(const SettingsIntent&)> send;

  static std::string intro(const ShortcutsState& state);
  // The groups that keep at least one listed action, in their fixed order.
  static std::vector<Group> groups(const ShortcutsState& state);
  // The help line under an action's row.
  static std::string sentence(const ShortcutsState& state, ShortcutAction action);

  ui::Node body(const ui::Environment& env) const;
  bool operator==(const ShortcutsPane& o) const { return state == o.state; }

 private:
  ui::Node row(ShortcutAction action) const;
};

}  // namespace tavilune::paper
