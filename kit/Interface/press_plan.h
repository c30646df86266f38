// Where the press windows go at this moment: over the closed bar, over the
// open pile's pieces and the gaps between them, or nowhere; always cut
// around the find panel so that presses on the find field reach the field.
#pragma once

#include <optional>
#include <vector>

#include "kit/Interface/press_regions.h"

namespace tavilune::kit {

struct PressPlan {
  struct Facts {
    bool barVisible = false;
    ui::Rect capsule{};  // on the screen; empty until the bar was placed
    std::optional<ui::Rect> openZone{};
    const PileLayout* laid = nullptr;
    std::optional<ui::Rect> findPanel{};  // its frame while it is visible
  };
  // The regions on the screen; none when every press window goes.
  static std::optional<std::vector<PressRegion>> wanted(const Facts& facts);
};

}  // namespace tavilune::kit
