// The device pixels a filled outline is sure to cover whole, for leaving out
// of a drawing what an opaque erase of that outline will take out anyway.
#pragma once

#include <vector>

#include "ui/drawn_area.h"
#include "ui/path.h"

namespace tavilune::ui {

// For one convex outline in device pixels, the upright boxes between each
// two of its level sides (the arms of a rounded rectangle's cross, a
// capsule's middle), rounded inwards to whole pixels; they may overlap.
// None for any other outline: a pixel left out is never one it only partly
// covers.
std::vector<PixelBox> wholePixelsInside(const Path& deviceOutline);

// The pixels of `box` outside every box of `taken`, as boxes that do not
// overlap.
std::vector<PixelBox> pixelsOutside(const PixelBox& box, const std::vector<PixelBox>& taken);

}  // namespace tavilune::ui
