// Reviewed pictures: a drawing is compared with its PNG beside the test,
// within a small per-pixel tolerance. With TAVILUNE_UPDATE_GOLDENS=1 in the
// environment the pictures are written instead (scripts/update-goldens).
#pragma once

#include <string>

#include "ui/cairo_canvas.h"
#include "ui/environment.h"
#include "ui/node.h"

namespace tavilune::kit::testing {

// Draws `root` in `size` at 2× on a transparent picture.
void expectGolden(const ui::Node& root, const ui::Environment& env, ui::Size size, const std::string& name);

// Compares (or writes) `canvas` as goldens/<name>.png.
void expectGolden(const ui::CairoCanvas& canvas, const std::string& name);

}  // namespace tavilune::kit::testing
