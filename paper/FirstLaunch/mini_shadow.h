// The shadows of the guide's pictures: the small window shadow (a hairline
// just outside a rounded outline and two drop shadows) and the one way they
// are cast.
#pragma once

#include <vector>

#include "ui/image.h"
#include "ui/node.h"

namespace tavilune::paper {

struct DropShadow {
  ui::RGBA color;
  double radius = 0;
  double x = 0;
  double y = 0;
  friend bool operator==(const DropShadow&, const DropShadow&) = default;
};

// The shadows a rounded rectangle of `size` and corner `radius` casts, with
// the rectangle in `ground`, as a picture `shadowMargin` larger on every side.
// Each is drawn once per size and scale and then painted as pixels.
ui::Image keptShadows(ui::Size size, double radius, ui::RGBA ground, const std::vector<DropShadow>& shadows);
double shadowMargin(const std::vector<DropShadow>& shadows);

// Casts each shadow from a plain rounded rectangle in `ground` as large as
// `content`, under it; the content must cover that rectangle, since an opaque
// view casts the same shadow as its outline.
ui::Node CastShadows(ui::Node content, double radius, ui::RGBA ground, std::vector<DropShadow> shadows);
// A 0.5-point line centred 0.25 points outside a rounded rectangle's edge.
ui::Node OuterHairline(double radius, ui::RGBA color);
// The window shadow of the System Settings picture, over a window filled
// with `ground` and cut to `radius`.
ui::Node MiniShadow(ui::Node content, double radius, ui::RGBA ground);

}  // namespace tavilune::paper
