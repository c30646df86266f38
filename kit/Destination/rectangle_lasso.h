// The rectangle being drawn over a window, as the lasso view draws it: the
// area it works in, the rectangle so far and the pointer, all in the
// coordinates of the view that draws them.
#pragma once

#include <optional>

#include "ui/geometry.h"

namespace tavilune::kit {

struct RectangleLasso {
  ui::Rect area{};                      // dimmed outside the rectangle
  std::optional<ui::Rect> rectangle{};  // none before the drag leaves the slop
  std::optional<ui::Point> corner{};    // where the crosshair stands; none hides it
  friend bool operator==(const RectangleLasso&, const RectangleLasso&) = default;
};

}  // namespace tavilune::kit
