// The room the bar's windows grow into while the pile is open: the open bar's
// zone, the side the pile opens to, the ends that may hold an end zone, the
// windows' frames and where the zone sits inside them. Screen coordinates,
// y up; `origin` is in the room's top-left coordinates, y down.
#pragma once

#include "kit/Interface/notif_placement.h"

namespace tavilune::kit {

struct PileRoom {
  // Beside the open bar on each side, beyond the end zones.
  static constexpr double sideRoom = 80;
  // Below the bar when the pile opens up, above it when it opens down.
  static constexpr double beyondTheBar = 60;

  ui::Rect zone{};
  NotifPlacement::Side side = NotifPlacement::Side::up;
  PileScene::Ends ends = PileScene::Ends::both;
  // The bar window's frame, and the shadow window's around it.
  ui::Rect room{};
  ui::Rect shadow{};
  ui::Point origin{};

  // For a bar resting at `bar` on a display whose visible frame is `visible`.
  static PileRoom around(const ui::Rect& bar, const ui::Rect& visible, const PileMetrics& metrics);
  friend bool operator==(const PileRoom&, const PileRoom&) = default;
};

}  // namespace tavilune::kit
