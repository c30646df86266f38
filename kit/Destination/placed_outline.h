// A custom outline drawn at fixed places of the view that holds it (the
// lasso's wash, the reading corners, the crosshair, the dotted line), named by every number it
// is made from so that equal names mean equal outlines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/shape.h"

namespace tavilune::kit {

// `outline` gets the rectangle the shape is drawn in.
ui::Shape placedOutline(const std::string& name, const std::vector<double>& numbers,
                        std::function<ui::Path(const ui::Rect& in)> outline);

}  // namespace tavilune::kit
