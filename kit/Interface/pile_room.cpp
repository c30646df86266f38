/*
 * Derives the open bar's zone, then the side and ends from it, then the window frames from all
 * three; each step reads the ones before, so their order matters.
 */
#include "kit/Interface/pile_room.h"

#include <algorithm>

namespace tavilune::kit {

PileRoom PileRoom::around(const ui::Rect& bar, const ui::Rect& visible, const PileMetrics& metrics) {
  PileRoom made;
  made.zone = NotifPlacement::openZone(bar, visible, metrics);
  made.side = NotifPlacement::openSide(made.zone, visible);
  made.ends = NotifPlacement::ends(made.zone, visible, metrics);

  // An end that cannot hold its end zone gives its room to the other side.
  const double end = metrics.notif.endZone + metrics.notif.fillet;
  // With an end of 110, both ends give 80 + 110 = 190 on each side; with the right end alone it is
  // 80 and 300, the same total.
  const double left = sideRoom + (made.ends == PileScene::Ends::right ? 0 : made.ends == PileScene::Ends::left ? 2 * end : end);
  const double right = sideRoom + (made.ends == PileScene::Ends::left ? 0 : made.ends == PileScene::Ends::right ? 2 * end : end);
  const ui::Rect& z = made.zone;
  double bottom = 0;
  double height = 0;
  if (made.side == NotifPlacement::Side::up) {
    bottom = z.minY() - beyondTheBar;
    // The maximum keeps the room at least as tall as the zone.
    height = std::max(z.height, visible.maxY() - bottom);
  } else {
    bottom = visible.minY();
    height = std::max(z.height, z.maxY() + beyondTheBar - visible.minY());
  }
  made.room = {z.minX() - left, bottom, left + z.width + right, height};
  const double reach = metrics.notif.shadowReach;
  made.shadow = {made.room.x - reach, made.room.y - reach, made.room.width + 2 * reach,
                 made.room.height + 2 * reach};
  // The vertical part is measured down from the room's top: 875 - 66 = 809.
  made.origin = {z.minX() - made.room.minX(), made.room.maxY() - z.maxY()};
  return made;
}

}  // namespace tavilune::kit
