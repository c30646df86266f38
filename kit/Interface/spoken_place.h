// Where a spoken element of the bar or the open pile lies on the screen.
#pragma once

#include <optional>

#include "ui/geometry.h"

namespace tavilune::kit {

struct SpokenPlace {
  // `frame` is in the bar's (pile closed) or the open zone's top-left
  // coordinates, y down; the answer is on the screen, y up. Closed or open,
  // the element keeps its own height on the bar.
  static ui::Rect onScreen(const ui::Rect& frame, const ui::Rect& capsule,
                           const std::optional<ui::Rect>& openZone) {
    const ui::Rect& base = openZone ? *openZone : capsule;
    return {base.minX() + frame.minX(), base.maxY() - frame.maxY(), frame.width, frame.height};
  }
};

}  // namespace tavilune::kit
