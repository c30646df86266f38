/*
 * Draws the chooser's lid as layers placed from its top left corner: the sign, the name, then one
 * layer for each shape target of the slot. It works out no segment positions itself but takes them
 * from the targets' rectangles, so what is drawn lines up with what can be hit. The choice and the
 * hover only decide which segments get a highlight and how their titles look.
 */
#include "kit/Interface/shape_lid_view.h"

#include <string>

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/shape_metrics.h"
#include "kit/Interface/shape_words.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

Node ShapeLidView::body(const Environment& env) const {
  const Tokens& t = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const ShapeMetrics& shapes = ShapeMetrics::standard();
  const auto& places = metrics.places;
  const double capSize = metrics.cap.inPlace;

  // The cap is centred by its top padding, half the height it leaves free: a 20 point cap in a 40
  // point lid starts at 10.
  std::vector<Node> layers{
      view(KindCapView::lidCap(Glyphs::autoSign(), capSize, metrics.cap))
          .padding(EdgeInsets{(places.lidHeight - capSize) / 2, places.lidPaddingLeading, 0, 0}),
      Text(TextRun(std::string(ShapeWords::chooser), metrics.type.value, FontWeight::Semibold, false, 0, t.label), 1)
          .fixedSize()
          .frame(std::nullopt, places.lidHeight)
          .padding(EdgeInsets{0, places.lidPaddingLeading + capSize + places.lidCapGap, 0, 0}),
  };
  for (const PileTarget& target : slot.targets) {
    const auto* hit = std::get_if<PileHit::Shape>(&target.hit.value);
    // A slot can carry targets that are no shapes; they get no segment, even when hovered.
    if (!hit) continue;
    const bool chosen = hit->shape == choice.shape;
    std::vector<Node> segment;
    // Hover adds the highlight but leaves weight and colour to the chosen shape. The highlight
    // goes in first so that it lies behind the title.
    if (chosen || target.hit == hover) {
      const Shape capsule = Shape::capsule();
      segment.push_back(Fill(capsule, t.hoverTint));
      segment.push_back(view(EdgeBand{capsule, metrics.hairline}).foregroundColor(t.hoverLight));
    }
    segment.push_back(Text(TextRun(std::string(hit->shape.title()), shapes.segmentType,
                                   chosen ? FontWeight::Semibold : FontWeight::Medium, false, 0,
                                   chosen ? t.label : t.label2),
                           1)
                          .fixedSize());
    // Targets share the coordinates of the slot's frame, so its origin is taken off: x 110 in a
    // slot at 100 is drawn at 10.
    layers.push_back(ZStack(std::move(segment))
                         .frame(target.rect.width, target.rect.height)
                         .offset(target.rect.x - slot.frame.x, target.rect.y - slot.frame.y));
  }
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(slot.frame.width, slot.frame.height, Alignment::topLeading());
}

}  // namespace tavilune::kit
