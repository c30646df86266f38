// The General pane: opening at login, the menu-bar key, the bar's look and
// when it shows, with a live picture of it, proposals, speech, the Flow's
// own options, and the ways out when something is wrong. It draws the state
// it is given; every control sends one intent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "paper/Model/chord.h"
#include "paper/Model/general_state.h"
#include "paper/Model/settings_intent.h"
#include "ui/binding.h"
#include "ui/node.h"

namespace tavilune::paper {

struct GeneralPane {
  enum class Row {
    openAtLogin,
    menuBarItem,
    look,
    showBar,
    position,
    proposals,
    proposalsStay,
    speak,
    keepFlowOn,
    tabAfterEachPaste,
    healthCheck,
    reset
  };
  struct LookRow {
    BarLook look;
    std::string sentence;
    bool takesAChoice = true;
    friend bool operator==(const LookRow&, const LookRow&) = default;
  };

  GeneralState state;
  // The Yes shortcut's chord, named in the proposals row's help.
  std::optional<Chord> yes;
  std::function<void(const SettingsIntent&)> send;

  static std::vector<Row> rows(const GeneralFacts& facts);
  static std::vector<BarVisibility> barChoices(const GeneralFacts& facts);
  static LookRow lookRow(const GeneralState& state, bool dark, bool reduceTransparency);

  ui::Node body(const ui::Environment& env) const;
  bool operator==(const GeneralPane& o) const { return state == o.state && yes == o.yes; }
};

// A control that cannot be used while `enabled` is false.
ui::Node EnabledIf(ui::Node control, bool enabled);
// A switch row: the switch speaks for the row, hinted with its help in words.
ui::Node SwitchRow(std::string label, std::string help, ui::Binding<bool> isOn);

}  // namespace tavilune::paper
