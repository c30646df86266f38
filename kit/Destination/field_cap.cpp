/*
 * Builds the node for a field's key cap. body() derives its measures from the metrics, then picks
 * the layers by the face held in the variant. Each face goes through keptLayers under a key made
 * of its kind and sizes; raised and pressed caps then get their legend from legendView() on top,
 * outside the kept picture. The result is set on the bottom edge of a square box, whichever face
 * was chosen.
 */
#include "kit/Destination/field_cap.h"

#include <cstdio>

#include "base/overloaded.h"
#include "kit/Destination/form_tokens.h"
#include "kit/Interface/box_shadows.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/outlined_inside.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/kept_layers.h"

namespace tavilune::kit {

using namespace ui;

namespace {

Node band(const Shape& shape, double offset, RGBA color) {
  return view(EdgeBand{shape, offset}).foregroundColor(color);
}

}  // namespace

// A checked cap returns before the legend is looked at, so the check replaces a number or a kind.
// Its line is 0.2 wider than that of a kind's glyph.
Node FieldCap::legendView(RGBA ink, bool checked) const {
  if (checked) return view(GlyphView(Glyphs::check(), metrics.capSign, metrics.capSignLine + 0.2)).foregroundColor(ink);
  return std::visit(base::overloaded{
                        [&](const FormMark::Number& n) {
                          // A 64-bit number takes at most 20 characters with its sign, and the
                          // closing zero makes 21, so 24 hold any value.
                          char digits[24];
                          std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n.value));
                          return Text(TextRun(digits, metrics.capNumber, FontWeight::Bold, true, 0, ink)).fixedSize();
                        },
                        [&](const FormMark::Kind& k) {
                          return view(GlyphView(Glyphs::kind(k.kind), metrics.capSign, metrics.capSignLine))
                              .foregroundColor(ink);
                        },
                        [](const FormMark::NoLegend&) { return Empty(); }},
                    legend);
}

Node FieldCap::body(const Environment& env) const {
  const double s = metrics.cap;
  const double r = s * metrics.capRadiusRatio;
  const double lip = s * metrics.capLipRatio;
  const double hairline = PileMetrics::standard().hairline;
  const Shape outer = Shape::roundedRectangle(r);
  const FormTokens& form = FormTokens::resolve(env.colorScheme);
  const Tokens::Cap& cap = Tokens::of(env.colorScheme).cap;
  // The face is the same for every cap of its kind: it is kept as a picture,
  // and the legend drawn over it.
  char sizes[128];
  // The sizes are part of the key so that caps of different measures don't share a picture; 17
  // significant digits tell any two different doubles apart. Each number takes at most 24
  // characters, so four with their bars and the closing zero need 101 of the 128.
  std::snprintf(sizes, sizeof sizes, "|%.17g|%.17g|%.17g|%.17g", s, r, lip, metrics.hollowLine);
  const Node look = std::visit(
      base::overloaded{
          [&](const Up&) {
            // The radius shrinks by the same hairline as the inset, which keeps the inner corners
            // concentric with the outer ones.
            const Shape f = Shape::roundedRectangle(r - hairline);
            const Node face = ZStack({view(BoxShadows{outer, cap.shadow, cap.rim, false}), Fill(outer, cap.skirt),
                                      ZStack({Fill(f, cap.face), band(f, hairline, cap.topLight)})
                                          .padding(EdgeInsets{hairline, hairline, lip, hairline})});
            // The legend takes the same insets as the face, so it is centred on the face and not
            // on the whole cap with its lip. It must stay out of the kept layers, because the key
            // doesn't name it.
            return ZStack({keptLayers(std::string("fieldCap|up") + sizes, face, Elevation{cap.rim, cap.shadow}.reach()),
                           legendView(cap.sign, false).padding(EdgeInsets{hairline, hairline, lip, hairline})});
          },
          [&](const Down& down) {
            const Node face = ZStack({view(BoxShadows{outer, {}, form.downRim, false}), Fill(outer, form.downFace),
                                      band(outer, 1.5, form.downIn).blur(1.2).clip(outer)});
            // Checked and unchecked caps share one kept face, as only the legend and its ink
            // depend on the check.
            return ZStack({keptLayers(std::string("fieldCap|down") + sizes, face, Elevation{form.downRim, {}}.reach()),
                           legendView(down.checked ? form.downOk : form.downInk, down.checked)})
                .frame(s, s * metrics.downRatio);
          },
          // A field left to the person shows no legend.
          [&](const Hollow&) {
            const Node face = ZStack({Fill(outer, form.hollowGround), outlinedInside(outer, form.hollowLine, metrics.hollowLine),
                                      band(outer, -metrics.hollowLine, form.hollowLine).padding(EdgeInsets{0, 0, lip, 0})});
            return keptLayers(std::string("fieldCap|hollow") + sizes, face, {});
          }},
      face);
  // Both bottom alignments matter to a pressed cap, which is shorter than the box: with a side of
  // 22 and a ratio of 0.9 it is 19.8 high and leaves 2.2 free above it.
  return ZStack({look}, Alignment::bottom()).frame(s, s, Alignment::bottom()).accessibilityHidden();
}

}  // namespace tavilune::kit
