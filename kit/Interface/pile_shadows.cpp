/*
 * Builds the shadow picture for the pile and the bar as two stacks laid over each other: one of
 * blurred shadows, one of solid shapes that erase whatever lies under them. `body` walks the slots
 * once, filling both stacks with the same frames, then adds the bar to each. The group's id
 * decides whether a new layout is the same group moving or a different one.
 */
#include "kit/Interface/pile_shadows.h"

#include <limits>
#include <string>

#include "kit/Interface/arrangement_hash.h"
#include "kit/Interface/box_shadows.h"
#include "kit/Interface/rim_shape.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// An empty result means an ordinary rounded rectangle; a value means a rim and tells which way it
// faces.
std::optional<bool> rimSide(const PileSlot& slot) {
  if (slot.role.is<PileSlot::Role::Rim>()) return slot.farSideUp;
  return std::nullopt;
}

}  // namespace

// Height and vertical place of the bar are not fed, so a change in those alone keeps the group.
int64_t PileShadows::identity(bool reduceMotion) const {
  if (!reduceMotion) return 0;
  ArrangementHash hash;
  hash.feed(static_cast<double>(layout.arrangement()));
  hash.feed(layout.capsule.frame.minX());
  hash.feed(layout.capsule.frame.width);
  return hash.value();
}

Node PileShadows::shadow(const Elevation& elevation, double radius, std::optional<bool> rim) const {
  if (rim) return view(BoxShadows{InsetRim{radius, *rim, 0}.shape(), elevation.layers, std::nullopt, false});
  return view(BoxShadows{Shape::roundedRectangle(radius), elevation.layers, elevation.line, false});
}

Node PileShadows::hole(double radius, std::optional<bool> rim) {
  if (rim) return Fill(InsetRim{radius, *rim, 0}.shape(), RGBA::black(1));
  return Fill(Shape::roundedRectangle(radius), RGBA::black(1));
}

// The size is fixed first, then the piece is moved from layout space into the view: a frame at (7,
// -43) with the origin at (110, 200) lands at (117, 157).
Node PileShadows::placed(Node piece, const Rect& frame) const {
  return piece.frame(frame.width, frame.height).offset(origin.x + frame.minX(), origin.y + frame.minY());
}

Node PileShadows::body(const Environment& env) const {
  const Tokens& t = Tokens::of(env.colorScheme);
  const Rect bar = layout.capsule.frame;
  const Shape barShape = Shape::roundedRectangle(metrics.notif.radius);

  // Each piece is its own child of a top-leading stack, identified by its id.
  std::vector<Node> shadows;
  std::vector<Node> holes;
  for (const PileSlot& slot : layout.slots) {
    const auto rim = rimSide(slot);
    if (const auto elevation = t.elevation(slot.elevation)) {
      shadows.push_back(placed(shadow(*elevation, slot.radius, rim), slot.frame).opacity(slot.opacity).id(slot.id));
    }
    // The hole is cut even when the piece has no elevation or is faded, and at full strength, so
    // shadows of neighbours never show through its shape.
    holes.push_back(placed(hole(slot.radius, rim), slot.frame).id(slot.id));
  }
  const Elevation& barShadow = lifted ? t.liftedShadow : t.notifShadow;
  shadows.push_back(placed(view(BoxShadows{barShape, barShadow.layers, barShadow.line, false}), bar));
  holes.push_back(placed(Fill(barShape, RGBA::black(1)), bar));
  const Node shadowStack = ZStack(std::move(shadows), Alignment::topLeading());
  const Node holeStack = ZStack(std::move(holes), Alignment::topLeading()).blendMode(BlendMode::DestinationOut);
  const double inf = std::numeric_limits<double>::infinity();
  node::FlexFrame stretched;
  stretched.maxWidth = inf;
  stretched.maxHeight = inf;
  stretched.alignment = Alignment::topLeading();
  // The compositing group keeps the erasing blend to the shadows drawn here; without it the holes
  // would also cut into what lies behind. The stretched frame aligns to the top-leading corner so
  // that `origin` is measured from there.
  return ZStack({shadowStack, holeStack}, Alignment::topLeading())
      .compositingGroup()
      .frame(stretched)
      .id(std::to_string(identity(env.reduceMotion)))
      .transition(TransitionKind::Opacity)
      .allowsHitTesting(false)
      .accessibilityHidden();
}

Node TakingPlace::body(const Environment& env) const {
  const Tokens& t = Tokens::of(env.colorScheme);
  // The radius shrinks by the same 3 points as the padding below, so the corners stay parallel to
  // the bar's.
  const Shape shape = Shape::roundedRectangle(metrics.notif.radius - 3);
  return ZStack({Fill(shape, t.slotFill()),
                 StrokeBorder(shape, t.slotLine, StrokeStyle::ofWidth(metrics.places.slotLine))})
      .padding(3)
      .allowsHitTesting(false)
      .accessibilityHidden();
}

}  // namespace tavilune::kit
