// Where a picture drawn again differs from its last drawing: the boxes of
// device pixels that the drawings found in one record and not in the other
// touch, and every blur they meet, so that no blur is drawn cut.
#pragma once

#include <optional>
#include <vector>

#include "ui/drawing_record.h"

namespace tavilune::ui {

// The boxes to draw again (they may overlap), within a picture of `width` ×
// `height` pixels: none when nothing changed, nullopt when so much did that
// drawing the whole picture costs less.
std::optional<std::vector<PixelBox>> pictureDamage(const DrawingRecord& before, const DrawingRecord& after, int width,
                                                   int height);

}  // namespace tavilune::ui
