/*
 * Picks the bar's or the pile's regions, moves them to the screen and cuts out the find panel.
 */
#include "kit/Interface/press_plan.h"

namespace tavilune::kit {

std::optional<std::vector<PressRegion>> PressPlan::wanted(const Facts& facts) {
  if (!facts.barVisible) return std::nullopt;
  ui::Rect zone;
  std::vector<PressRegion> regions;
  if (!facts.openZone) {
    if (facts.capsule.width <= 0 || facts.capsule.height <= 0) return std::nullopt;
    zone = facts.capsule;
    regions = PressRegions::closed({zone.width, zone.height});
  } else {
    zone = *facts.openZone;
    regions = facts.laid ? PressRegions::open(*facts.laid)
                         : PressRegions::closed({zone.width, zone.height});
  }
  // Must come before the cut, because the find panel's frame is in screen coordinates. A panel
  // covering everything leaves an empty list, not nullopt.
  regions = PressRegions::onScreen(regions, zone);
  if (facts.findPanel) regions = PressRegions::cutting(regions, *facts.findPanel);
  return regions;
}

}  // namespace tavilune::kit
