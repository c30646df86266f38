// Drawing a view into an image at any scale, for pictures handed to the
// platform (such as the picture under a dragged copy).
#pragma once

#include <optional>

#include "ui/image.h"
#include "ui/layout.h"

namespace tavilune::ui {

// Lays out and draws `root` in `size` points at `scale` pixels per point
// with `env`; none when the size or scale makes no picture.
std::optional<Image> renderImage(const Node& root, const Environment& env, Size size, double scale,
                                 const TextMeasurer& measurer);

}  // namespace tavilune::ui
