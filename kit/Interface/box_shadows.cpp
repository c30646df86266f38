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
  return ZStack({ShapeNode(shape),
                 Fill(shape.offset(0, offset), RGBA::black(1)).blendMode(BlendMode::DestinationOut)})
      .compositingGroup();
}

}  // namespace tavilune::kit
