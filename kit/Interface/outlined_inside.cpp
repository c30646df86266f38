/*
 * Builds a stroke style with sharp corners up to the miter limit and hands it to StrokeBorder.
 */
#include "kit/Interface/outlined_inside.h"

namespace tavilune::kit {

ui::Node outlinedInside(const ui::Shape& shape, ui::RGBA color, double width) {
  ui::StrokeStyle style;
  style.width = width;
  style.cap = ui::LineCap::Butt;
  style.join = ui::LineJoin::Miter;
  style.miterLimit = 10;
  return ui::StrokeBorder(shape, color, style);
}

}  // namespace tavilune::kit
