// Drawing a laid-out tree onto a canvas.
#pragma once

#include "ui/canvas.h"
#include "ui/layout.h"

namespace tavilune::ui {

void draw(const LaidOut& tree, Canvas& canvas);

// Lays out and draws `root` in `size` at `scale`, as PNG bytes.
std::vector<std::uint8_t> renderPng(const Node& root, const Environment& env, Size size,
                                    double scale, const TextMeasurer& measurer);

}  // namespace tavilune::ui
