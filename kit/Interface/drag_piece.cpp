/*
 * Builds the picture that travels under a dragged card. The card's size comes from the metrics,
 * and the margin from the reach of the lifted shadow; their sum is the canvas. The last step
 * renders the view onto that canvas in a fixed environment, so view, environment and size must
 * agree on metrics and scheme.
 */
#include "kit/Interface/drag_piece.h"

#include <algorithm>

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/card_view.h"
#include "kit/Interface/glass_look.h"
#include "ui/render_image.h"

namespace tavilune::kit {

using namespace ui;

Size DragPiece::size(const PileMetrics& metrics) {
  return {metrics.places.carryingWidth, metrics.places.carryingHeight};
}

EdgeInsets DragPiece::margin() {
  const EdgeInsets light = Tokens::light().liftedShadow.reach();
  const EdgeInsets dark = Tokens::dark().liftedShadow.reach();
  // Taking the larger reach edge by edge keeps the picture's size and the card's place in it the
  // same in both schemes.
  return {std::max(light.top, dark.top), std::max(light.leading, dark.leading), std::max(light.bottom, dark.bottom),
          std::max(light.trailing, dark.trailing)};
}

Size DragPiece::pictureSize(const PileMetrics& metrics) {
  const Size card = size(metrics);
  const EdgeInsets r = margin();
  // With a 406 by 36 card and margins of 97 at the sides, 63 above and 131 below, this gives 600
  // by 230.
  return {r.leading + card.width + r.trailing, r.top + card.height + r.bottom};
}

Node DragPiece::view(const PileItem& item, bool dark, const std::optional<Image>& picture, const PileMetrics& metrics,
                     const TextMeasurer& measurer) {
  const Size card = size(metrics);
  PileSlot slot{.id = "carried", .role = {PileSlot::Role::Carried{PileRow{item}}}};
  slot.frame = {0, 0, card.width, card.height};
  slot.place = 1;
  slot.elevation = PileElevation::lifted;
  slot.radius = metrics.places.radiusRatio * card.height;
  slot.farSideUp = true;
  const Elevation& lifted = (dark ? Tokens::dark() : Tokens::light()).liftedShadow;
  // The shadow comes first so the card is drawn over it, and both share one frame so their edges
  // line up.
  return ZStack({ui::view(BoxShadows{Shape::roundedRectangle(slot.radius), lifted.layers, lifted.line, false})
                     .frame(card.width, card.height),
                 ui::view(CardView(slot, PileFace{}, picture, metrics, measurer))})
      .frame(card.width, card.height)
      .padding(margin());
}

Environment DragPiece::environment(bool dark) {
  Environment env;
  env.colorScheme = dark ? ColorScheme::Dark : ColorScheme::Light;
  env.set<GlassMatterKey>(GlassMatter::solid);
  return env;
}

std::optional<Image> DragPiece::image(const PileItem& item, bool dark, const std::optional<Image>& picture, double scale,
                                      const PileMetrics& metrics, const TextMeasurer& measurer) {
  return renderImage(view(item, dark, picture, metrics, measurer), environment(dark), pictureSize(metrics), scale,
                     measurer);
}

}  // namespace tavilune::kit
