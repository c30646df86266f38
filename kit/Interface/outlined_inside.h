// A shape's outline stroked wholly inside its edge, as the caps draw them.
#pragma once

#include "ui/node.h"

namespace tavilune::kit {

// Butt ends, mitred joins with limit 10, the stroke inside the shape's edge.
ui::Node outlinedInside(const ui::Shape& shape, ui::RGBA color, double width);

}  // namespace tavilune::kit
