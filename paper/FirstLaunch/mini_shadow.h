// The shadows of the guide's pictures: the small window shadow (a hairline
// just outside a rounded outline and two drop shadows) and the one way they
// are cast.
#pragma once

#include <vector>

#include "ui/node.h"

namespace tavilune::paper {

struct DropShadow {
  ui::RGBA color;
  double radius = 0;
  double x = 0;
  double y = 0;
};

// Casts each shadow from a plain copy of `shape` in `ground` under `content`,
// which must cover the shape: a shape of one colour blurs far faster than a
// drawn view, and an opaque view casts the same shadow as its outline.
ui::Node CastShadows(ui::Node content, ui::Shape shape, ui::RGBA ground, const std::vector<DropShadow>& shadows);
// A 0.5-point line centred 0.25 points outside a rounded rectangle's edge.
ui::Node OuterHairline(double radius, ui::RGBA color);
// The window shadow of the System Settings picture, over a window filled
// with `ground` and cut to `radius`.
ui::Node MiniShadow(ui::Node content, double radius, ui::RGBA ground);

}  // namespace tavilune::paper
