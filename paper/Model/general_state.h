// The General pane's state, and the facts that say which of its rows the build
// offers. Every field has its default; a model sets the ones it knows.
#pragma once

#include <optional>

#include "paper/Model/bar_look.h"
#include "paper/Model/bar_visibility.h"
#include "paper/Model/menu_bar_item_visibility.h"
#include "paper/Model/proposal_stay.h"

namespace tavilune::paper {

struct GeneralFacts {
  bool menuBarItem = true;
  bool look = true;
  bool barNever = true;  // `never` among the bar's visibility choices
  bool proposals = true;
  bool proposalsStay = true;
  bool speak = true;
  bool keepFlowOn = true;
  bool tabAfterEachPaste = true;
  bool healthCheck = true;

  friend bool operator==(const GeneralFacts&, const GeneralFacts&) = default;
};

struct GeneralState {
  bool openAtLogin = true;
  MenuBarItemVisibility menuBarItem = MenuBarItemVisibility::always;
  std::optional<BarLook> look{};  // none: the bar follows the system's appearance
  bool lookSetAtLaunch = false;   // a launch argument chose the look for this run
  BarVisibility showBar = BarVisibility::afterEachCopyAndPaste;
  bool barWasMoved = false;  // dragged away from its place at the bottom
  bool proposals = true;
  ProposalStay proposalsStay = ProposalStay::fourSeconds;
  bool speak = true;
  bool keepFlowOnAfterLastPaste = false;
  bool tabAfterEachPaste = false;
  bool tabNeedsAccessibility = false;  // Tab is pressed only with Accessibility
  bool tabLeavesSeparatorOut = false;  // with Tab, the separator between pastes is left out
  GeneralFacts facts{};

  friend bool operator==(const GeneralState&, const GeneralState&) = default;
};

}  // namespace tavilune::paper
