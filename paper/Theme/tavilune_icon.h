// The application's icon, drawn from its recipe on a 1024-unit square: a
// plate with its rim, a well, and the amber key card with its letter. The
// light and dark variants differ in the plate, rim and well only; flat drops
// the shadows and halves the rim. Hidden from screen readers.
#pragma once

#include "ui/canvas.h"
#include "ui/node.h"

namespace tavilune::paper {

struct TaviluneIcon {
  double size = 128;
  bool light = true;
  bool flat = false;

  // Draws the recipe into a size × size box at the origin.
  void draw(ui::Canvas& canvas) const;
  // The plate rim's line width in points.
  double rimWidth() const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const TaviluneIcon&, const TaviluneIcon&) = default;
};

}  // namespace tavilune::paper
