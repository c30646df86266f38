/*
 * Turns a lasso into layers: a wash with a hole and an outline when there is a rectangle, a
 * crosshair when there is a corner. The two are independent, and without either the view draws
 * nothing. Positions are offsets from the top left of the whole room.
 */
#include "kit/Destination/lasso_view.h"

#include <algorithm>

#include "kit/Destination/form_tokens.h"
#include "kit/Destination/placed_outline.h"
#include "kit/Destination/whole_room.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// Two crossing strokes, white under dark, the same in both schemes.
Node crosshair(double size) {
  // The path starts from the origin of the rectangle it is given, and `size` is passed both as a
  // listed value and to the closure; keep the two in step.
  const Shape cross = placedOutline("crosshair", {size}, [size](const Rect& in) {
    const Point o = in.origin();
    Path p;
    p.moveTo({o.x + size / 2, o.y});
    p.lineTo({o.x + size / 2, o.y + size});
    p.moveTo({o.x, o.y + size / 2});
    p.lineTo({o.x + size, o.y + size / 2});
    return p;
  });
  // The lower stroke is wider, 3 against 1.25, so 0.875 of white shows on each side of the dark
  // line and the cross stands out on light and dark windows.
  return ZStack({Stroke(cross, RGBA::white(0.9), StrokeStyle::ofWidth(3)),
                 Stroke(cross, RGBA(28, 27, 25, 0.9), StrokeStyle::ofWidth(1.25))})
      .frame(size, size);
}

// The area with the rectangle's hole, filled even-odd: the hole is cut at
// the area's edge.
Shape wash(const Rect& area, const Rect& hole, double areaRadius, double radius) {
  return placedOutline("lassoWash",
                       {area.x, area.y, area.width, area.height, hole.x, hole.y, hole.width, hole.height, areaRadius,
                        radius},
                       [=](const Rect& in) {
                         const Point o = in.origin();
                         Path p = Path::continuousRoundedRect(area.offset(o.x, o.y), areaRadius);
                         // A rectangle wholly outside the area leaves a null hole; skipping it
                         // washes the area without a gap.
                         if (!hole.isNull()) p.append(Path::continuousRoundedRect(hole.offset(o.x, o.y), radius));
                         return p;
                       });
}

}  // namespace

double LassoView::radius(const Rect& r) const {
  // Half the shorter side keeps the corners from overlapping: a 100 by 6 rectangle gets 3, while
  // larger ones stop at `lassoRadius`.
  return std::min(0.5 * std::min(r.width, r.height), metrics.lassoRadius);
}

Node LassoView::body(const Environment& env) const {
  const FormTokens& tokens = FormTokens::resolve(env.colorScheme);
  const double hairline = PileMetrics::standard().hairline;
  std::vector<Node> layers;
  if (lasso.rectangle) {
    const Rect& r = *lasso.rectangle;
    const double rad = radius(r);
    // Only the hole is clipped to the area. Unclipped, the part sticking out would be filled under
    // the even-odd rule, as it lies inside one path instead of two.
    layers.push_back(Fill(wash(lasso.area, r.intersection(lasso.area), metrics.areaRadius, rad), tokens.dim,
                          FillRule::EvenOdd));
    const Shape outline = Shape::roundedRectangle(rad);
    // A stroke is centered on its path, so moving the path out by half a hairline puts the thin
    // line's inner edge on the rectangle, while the border is drawn inward.
    layers.push_back(ZStack({Stroke(outline.inset(-hairline / 2), tokens.lassoOut, StrokeStyle::ofWidth(hairline)),
                             StrokeBorder(outline, tokens.lassoLine, StrokeStyle::ofWidth(metrics.lassoLine))})
                         .frame(r.width, r.height)
                         .offset(r.x, r.y));
  }
  if (lasso.corner) {
    const double size = metrics.crosshair;
    // Half the size is taken off so that the strokes cross on the point itself.
    layers.push_back(crosshair(size).offset(lasso.corner->x - size / 2, lasso.corner->y - size / 2));
  }
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(wholeRoom());
}

}  // namespace tavilune::kit
