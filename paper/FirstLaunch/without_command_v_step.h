// The page that explains working without ⌘V: the menu bar's end and the bar
// as they will look, what each key does, which chord Continue makes the key
// for Next, and "Back" and "Continue".
#pragma once

#include "paper/FirstLaunch/permission_step.h"

namespace tavilune::paper {

struct WithoutCommandVStep {
  static ui::Node of(const FirstLaunchState& state, SendFirstLaunch send);
};

// A key cap in an 84-point column beside its sentence; one element to a
// screen reader. Shared by the guide's pages that say what keys do.
ui::Node KeyRow(std::string key, std::string sentence);

}  // namespace tavilune::paper
