// Where the bar sits: the pure geometry of its resting place, its place from
// a stored anchor, keeping it inside a display, which way the pile opens and
// where the open pile's bar and end zones go. Global screen coordinates,
// origin at the bottom-left of the primary display, y growing upward.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Interface/notif_side.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_scene.h"
#include "platform/screens.h"
#include "ui/geometry.h"

namespace tavilune::kit {

// One display as the placement sees it.
struct NotifDisplay {
  // The display's UUID as text; it names the display in the stored anchors.
  std::string id;
  ui::Rect visible{};

  // The displays in the system's order, leaving out those without a UUID.
  static std::vector<NotifDisplay> listed(const std::vector<platform::Display>& displays);
  // The UUID of the main display, when it has one.
  static std::optional<std::string> inUse(const std::vector<platform::Display>& displays);

  friend bool operator==(const NotifDisplay&, const NotifDisplay&) = default;
};

// The bar's centre as fractions of a visible frame: 0 the left or bottom
// edge, 1 the right or top edge; values outside are kept.
struct NotifAnchor {
  double x = 0;
  double y = 0;
  friend bool operator==(const NotifAnchor&, const NotifAnchor&) = default;
};

namespace NotifPlacement {

// Centred, `notif.dockGap` above the bottom of the visible frame.
ui::Rect resting(ui::Size size, const ui::Rect& visible, const PileMetrics& metrics);
ui::Rect frame(ui::Size size, const std::optional<NotifAnchor>& anchor, const ui::Rect& visible,
               const PileMetrics& metrics);
// Moved inside the visible frame less `notif.screenEdge`.
ui::Rect clamp(const ui::Rect& frame, const ui::Rect& visible, const PileMetrics& metrics);
NotifAnchor anchor(const ui::Rect& frame, const ui::Rect& visible);
Side openSide(const ui::Rect& frame, const ui::Rect& visible);
// The open pile's bar: `notif.widthNext` wide, centred on the bar.
ui::Rect openZone(const ui::Rect& frame, const ui::Rect& visible, const PileMetrics& metrics);
PileScene::Ends ends(const ui::Rect& frame, const ui::Rect& visible, const PileMetrics& metrics);
// The display under the point, else the nearest; the first of equals wins.
std::optional<NotifDisplay> display(ui::Point point, const std::vector<NotifDisplay>& displays);

}  // namespace NotifPlacement

}  // namespace tavilune::kit
