// The window a scenario's `launch APP with text …`, `… table …` or
// `… picture text …` starts: one window of 600 × 400 points whose texts lie
// in lines 24 points apart, in the interface font at 13 points; or for
// `… form …` a window as tall as its labelled rows.
#pragma once

#include "app/Scenario/scenario.h"
#include "platform/sim/text_apps.h"

namespace tavilune::app::scenario {

platform::sim::TextApps::Form shownForm(const Launch& launch);

}  // namespace tavilune::app::scenario
