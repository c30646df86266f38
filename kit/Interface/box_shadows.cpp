#include "kit/Interface/box_shadows.h"

#include <string>

#include "kit/Interface/pile_metrics.h"

namespace tavilune::kit {

using namespace ui;

Node BoxShadows::body(const Environment&) const {
  std::vector<std::pair<std::string, Node>> drawn;
  for (size_t i = 0; i < layers.size(); ++i) {
    const ShadowLayer& l = layers[i];
    Node layer = Fill(shape.inset(-l.spread), l.color);
    if (l.blur > 0) layer = layer.blur(l.blur * 0.5);
    drawn.emplace_back(std::to_string(i), layer.offset(l.x, l.y));
  }
  std::vector<Node> stack{ForEach(std::move(drawn))};
  if (line) {
    const double hairline = PileMetrics::standard().hairline;
    StrokeStyle style;
    style.width = hairline;
    stack.push_back(Stroke(shape.inset(-0.5 * hairline), *line, style));
  }
  if (punched) stack.push_back(Fill(shape, RGBA::black(1)).blendMode(BlendMode::DestinationOut));
  Node all = ZStack(std::move(stack));
  return (punched ? all.compositingGroup() : all).allowsHitTesting(false);
}

Node EdgeBand::body(const Environment&) const {
  // The shape less the moved shape is one even-odd fill of both outlines,
  // kept to the half of the shape the band lies in (the other half holds
  // the moved shape's overhang): a thin fill instead of a picture of the
  // whole shape with the moved one erased from it.
  const Shape base = shape;
  const Shape moved = shape.offset(0, offset);
  const Shape both = Shape::custom("edgeBand " + base.description() + " less " + moved.description(),
                                   [base, moved](const Rect& rect, double) {
                                     Path p = base.path(rect);
                                     p.append(moved.path(rect));
                                     return p;
                                   });
  const bool top = offset > 0;
  const Shape half = Shape::custom(std::string("edgeBand half ") + (top ? "top " : "bottom ") + base.description(),
                                   [base, top](const Rect& rect, double) {
                                     const Rect b = base.path(rect).bounds();
                                     const double mid = b.midY();
                                     // A point past the sides keeps their smoothed edges.
                                     return Path::rect(top ? Rect{b.minX() - 1, b.minY() - 1, b.width + 2, mid - b.minY() + 1}
                                                           : Rect{b.minX() - 1, mid, b.width + 2, b.maxY() - mid + 1});
                                   });
  return ShapeNode(both, FillRule::EvenOdd).clip(half);
}

}  // namespace tavilune::kit
