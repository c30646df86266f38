// The two screen spaces meeting over another application's form: frames and
// points read through accessibility, y down from the top of the menu-bar
// display, and our panels' frames and the mouse, y up from its bottom. Each
// screen is described in both at once, and a rectangle or point is moved by
// the offsets of the screen that holds it. Mappings are read afresh for each
// conversion, so a change of displays shows at the next one.
#pragma once

#include <optional>
#include <vector>

#include "platform/screens.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct DestinationScreenMapping {
  ui::Rect cocoaFrame{};   // y up, as the screen list gives it
  ui::Rect quartzFrame{};  // y down, the display's bounds
  friend bool operator==(const DestinationScreenMapping&, const DestinationScreenMapping&) = default;
};

struct DestinationCoordinateSpace {
  using Mappings = std::vector<DestinationScreenMapping>;

  // In the screen list's order; a display without a number is left out.
  static Mappings currentMappings(const platform::Screens& screens);
  // The screen holding the largest part of a rectangle (y down); ties keep
  // the earlier one, and a rectangle on no screen gets the first. None only
  // without screens.
  static std::optional<DestinationScreenMapping> screen(const ui::Rect& holding, const Mappings& mappings);
  // A rectangle (y down) as a panel frame (y up), by the first screen that
  // holds its centre or meets it; unchanged when none does.
  static ui::Rect cocoaFrame(const ui::Rect& fromQuartz, const Mappings& mappings);
  // A point (y up) as an accessibility point (y down), by the first screen
  // that holds it, or else the first whose frame holds it on its top or
  // right edge; unchanged when none does.
  static ui::Point quartzPoint(ui::Point fromCocoa, const Mappings& mappings);
};

}  // namespace tavilune::kit
