/*
 * Draws small symbols as vector paths whose coordinates are fractions of a square's side, so one
 * set of figures serves every size. PictogramView::body makes a canvas node, centres the square in
 * the box it is given and passes the work to draw, which picks the shapes by kind. Everything is
 * painted in the environment's foreground colour, so the caller sets the colour on the view.
 */
#include "paper/FirstLaunch/pictograms.h"

#include <cmath>
#include <numbers>

namespace tavilune::paper {

namespace {

using ui::Path;
using ui::Point;
using ui::Rect;

// An arc of the circle about `c`, from angle `a0` to `a1` (radians, y down).
Path arc(Point c, double r, double a0, double a1) {
  // Twelve straight pieces stand in for the curve, which takes 13 points because both ends are
  // included. A quarter circle turns 7.5 degrees per piece.
  Path p;
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    const Point at{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    if (i == 0) {
      p.moveTo(at);
    } else {
      p.lineTo(at);
    }
  }
  return p;
}

void draw(ui::Canvas& c, Pictogram kind, double s, double weight, const ui::RGBA& ink) {
  // The width never falls below 0.8 points, so small symbols stay visible: at weight 0.09, a size
  // of 13 gives 1.17, while a size of 8 would give 0.72 and is raised to 0.8.
  ui::StrokeStyle line = ui::StrokeStyle::ofWidth(std::max(0.8, s * weight));
  line.cap = ui::LineCap::Round;
  line.join = ui::LineJoin::Round;
  const auto fill = [&](const Path& p) { c.fill(p, ink, ui::FillRule::NonZero); };
  const auto stroke = [&](const Path& p) { c.stroke(p, ink, line); };
  constexpr double pi = std::numbers::pi;
  switch (kind) {
    case Pictogram::wifi: {
      const Point base{s / 2, s * 0.85};
      // With y pointing down, negative angles lie above the centre. These arcs run from -135 to
      // -45 degrees, a quarter circle opening upwards from the dot.
      for (const double r : {s * 0.3, s * 0.55, s * 0.8}) stroke(arc(base, r, -pi * 0.75, -pi * 0.25));
      fill(Path::ellipse({base.x - s * 0.08, base.y - s * 0.08, s * 0.16, s * 0.16}));
      return;
    }
    case Pictogram::battery: {
      const Rect body{s * 0.02, s * 0.3, s * 0.86, s * 0.42};
      stroke(Path::continuousRoundedRect(body, s * 0.1));
      // The charge is inset by 0.07 on each side, hence 0.14 off both width and height.
      fill(Path::continuousRoundedRect({body.x + s * 0.07, body.y + s * 0.07, body.width - s * 0.14,
                                        body.height - s * 0.14},
                                       s * 0.05));
      fill(Path::continuousRoundedRect({s * 0.91, s * 0.43, s * 0.07, s * 0.16}, s * 0.03));
      return;
    }
    case Pictogram::controlCenter: {
      for (const double y : {s * 0.2, s * 0.58}) {
        stroke(Path::capsule({s * 0.06, y, s * 0.88, s * 0.3}));
      }
      fill(Path::ellipse({s * 0.12, s * 0.25, s * 0.2, s * 0.2}));
      fill(Path::ellipse({s * 0.68, s * 0.63, s * 0.2, s * 0.2}));
      return;
    }
    case Pictogram::moon: {
      Path p = Path::ellipse({s * 0.1, s * 0.1, s * 0.8, s * 0.8});
      c.save();
      // The crescent is this disc less a second circle. Under the even-odd rule, the part of the
      // square covered by that circle counts twice and stays empty; the clip hides whatever is
      // painted outside the disc. The save and restore keep the clip from reaching later drawing.
      c.clip(Path::ellipse({s * 0.1, s * 0.1, s * 0.8, s * 0.8}), ui::FillRule::NonZero);
      Path cut = Path::rect({0, 0, s, s});
      cut.append(Path::ellipse({s * 0.32, s * 0.0, s * 0.75, s * 0.75}));
      c.fill(cut, ink, ui::FillRule::EvenOdd);
      c.restore();
      (void)p;
      return;
    }
    // The outline passes through the centre twice, which makes two triangles meeting at a point.
    case Pictogram::hourglass: {
      Path p;
      p.moveTo({s * 0.2, s * 0.1});
      p.lineTo({s * 0.8, s * 0.1});
      p.lineTo({s * 0.5, s * 0.5});
      p.lineTo({s * 0.8, s * 0.9});
      p.lineTo({s * 0.2, s * 0.9});
      p.lineTo({s * 0.5, s * 0.5});
      p.close();
      fill(p);
      return;
    }
    case Pictogram::lock: {
      fill(Path::continuousRoundedRect({s * 0.18, s * 0.45, s * 0.64, s * 0.47}, s * 0.1));
      // The upper half circle ends at x 0.3 and 0.7, where the two short legs start and run 0.05
      // down into the body so that no gap shows.
      stroke(arc({s / 2, s * 0.45}, s * 0.2, -pi, 0));
      Path legs;
      legs.moveTo({s * 0.3, s * 0.45});
      legs.lineTo({s * 0.3, s * 0.5});
      legs.moveTo({s * 0.7, s * 0.45});
      legs.lineTo({s * 0.7, s * 0.5});
      stroke(legs);
      return;
    }
    case Pictogram::hand: {
      fill(Path::continuousRoundedRect({s * 0.25, s * 0.42, s * 0.55, s * 0.5}, s * 0.18));
      for (int i = 0; i < 4; ++i) {
        const double x = s * (0.26 + 0.14 * i);
        // The outer two fingers start lower than the middle two. All are 0.45 long and end below
        // the palm's top edge at 0.42, so they join it.
        fill(Path::capsule({x, s * (i == 0 || i == 3 ? 0.2 : 0.08), s * 0.11, s * 0.45}));
      }
      return;
    }
    case Pictogram::touchId: {
      // Each arc spans 216 degrees, 18 past the horizontal on either side, and is open at the
      // bottom.
      for (const double r : {s * 0.12, s * 0.25, s * 0.38}) stroke(arc({s / 2, s / 2}, r, -pi * 1.1, pi * 0.1));
      return;
    }
  }
}

}  // namespace

ui::Node PictogramView::body(const ui::Environment&) const {
  // The closure holds its own copy of the view, so drawing does not depend on this object still
  // existing.
  const PictogramView me = *this;
  return ui::CanvasNode([me](ui::Canvas& c, ui::Size box, const ui::Environment& env) {
           c.save();
           c.concat(ui::Affine::translation((box.width - me.size) / 2, (box.height - me.size) / 2));
           draw(c, me.kind, me.size, me.weight, env.foreground);
           c.restore();
         })
      .frame(size, size)
      .accessibilityHidden();
}

}  // namespace tavilune::paper
