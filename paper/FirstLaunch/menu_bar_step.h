// The guide's last page: where Tavilune lives from now on (the menu bar's
// end with the key's tooltip), what the key shows, when it shows, opening
// at login, and "Done".
#pragma once

#include "paper/FirstLaunch/permission_step.h"

namespace tavilune::paper {

struct MenuBarStep {
  static std::string explanation(const FirstLaunchState& state);
  static ui::Node of(const FirstLaunchState& state, SendFirstLaunch send);
};

}  // namespace tavilune::paper
