// Drawings kept as pixels between frames. A drawing that depends on nothing
// but its key (a stage's backdrop: gradients under a rounded edge) would
// cost the same fills every frame; the Cairo canvas makes its picture once
// for each size, scale and place within a device pixel, and paints it again.
#pragma once

#include "ui/kept_coverage.h"

namespace tavilune::ui {

// The pictures `CairoCanvas::keptDrawing` paints from, one store a drawing
// thread (the same bounded, least-recently-used store as the shadows').
KeptCoverage& keptDrawings();

}  // namespace tavilune::ui
