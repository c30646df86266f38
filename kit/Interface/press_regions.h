// Where the press windows go: the closed bar, or the touchable pieces of the
// laid-out open pile, as named rectangles merged where they overlap and
// joined across narrow gaps so the pointer never falls through between
// pieces; then moved onto the screen and cut around another window's hole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Interface/pile_layout.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct PressRegion {
  // Which piece: the press windows keep one panel per id across placements.
  std::string id;
  // What kind of piece; the panel shows it as its region name.
  std::string name;
  // In layout coordinates (y down), or on the screen (y up) after `onScreen`.
  ui::Rect rect;
  friend bool operator==(const PressRegion&, const PressRegion&) = default;
};

namespace PressRegions {

// The widest vertical gap between two regions that is closed.
inline constexpr double joins = 8;

// The closed bar, from its top-left corner.
std::vector<PressRegion> closed(ui::Size size);
// The bar, then one region per touchable slot in slot order.
std::vector<PressRegion> pieces(const PileLayout& layout);
// The pieces merged, ordered from the top and joined across narrow gaps,
// the bar first and the bridges last.
std::vector<PressRegion> open(const PileLayout& layout);
// From layout coordinates into the screen, out to whole points; `zone`'s
// top-left corner stands for the layout's origin.
std::vector<PressRegion> onScreen(const std::vector<PressRegion>& regions, ui::Rect zone);
// What is left of each region outside `hole`, in parts numbered 0 to 3.
std::vector<PressRegion> cutting(const std::vector<PressRegion>& regions, ui::Rect hole);
// The first region holding the point (the larger edges lie outside).
std::optional<PressRegion> region(ui::Point point, const std::vector<PressRegion>& regions);
// The region name of a slot's role.
std::string name(const PileSlot& slot);

}  // namespace PressRegions

}  // namespace tavilune::kit
