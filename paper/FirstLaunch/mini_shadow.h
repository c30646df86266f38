// The small window shadow of the guide's pictures: a hairline just outside a
// rounded outline and two drop shadows cast by the view with its hairline.
#pragma once

#include "ui/node.h"

namespace tavilune::paper {

ui::Node MiniShadow(ui::Node content, double radius);
// A 0.5-point line centred 0.25 points outside a rounded rectangle's edge.
ui::Node OuterHairline(double radius, ui::RGBA color);

}  // namespace tavilune::paper
