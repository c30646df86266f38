/*
 * Builds one palette for each scheme on first use and hands it out by reference, or as a copy
 * through resolve. The two builders fill the same record, and the members after them either pick a
 * stored shadow or work out a colour from the record they are called on. Elevation::reach turns a
 * shadow recipe into the margins its drawing takes up. Palettes are shared and constant, so
 * whatever needs a variation, such as the pointed elevation, alters a copy.
 */
#include "kit/Interface/tokens.h"

#include <algorithm>
#include <cmath>

#include "kit/Interface/pile_metrics.h"
#include "ui/blur.h"

namespace tavilune::kit {

// Each layer's extent is worked out as if it were centred, then shifted by its offset: a layer
// with y 5 reaches 5 points less above and 5 more below. Every side keeps the largest value over
// the layers.
ui::EdgeInsets Elevation::reach() const {
  const double hairline = PileMetrics::standard().hairline;
  // The starting value is also the floor, so an elevation without layers still gets room for its
  // line, rounded up to a whole point.
  ui::EdgeInsets r = ui::EdgeInsets::all(hairline);
  for (const ShadowLayer& l : layers) {
    // A negative spread counts as 0 here, so a layer with spread -2 gets no smaller a margin for
    // it. The margin may then be too large but does not cut the blur.
    const double spread = std::max(0.0, l.spread) + 3 * ui::blurSigma(l.blur * 0.5) + 1;
    r.top = std::max(r.top, spread - l.y);
    r.bottom = std::max(r.bottom, spread + l.y);
    r.leading = std::max(r.leading, spread - l.x);
    r.trailing = std::max(r.trailing, spread + l.x);
  }
  // The insets are given by position: top, leading, bottom, trailing.
  return {std::ceil(r.top), std::ceil(r.leading), std::ceil(r.bottom), std::ceil(r.trailing)};
}

namespace {

// The near-black of the armed legend and the dark palette's lid sign.
RGBA ink() { return RGBA(28, 27, 25, 1); }

// The nested records are filled by position, in the order their fields are declared in the header.
// Most of those fields are colours, so reordering them there would still compile and silently swap
// colours here. In a ShadowLayer the spread comes last, after the colour, although the struct
// declares it before.
Tokens makeLight() {
  Tokens t;
  t.label = RGBA(0, 0, 0, 0.85);
  t.label2 = RGBA(0, 0, 0, 0.6);
  t.done = RGBA(0, 0, 0, 0.6);
  t.amber = {RGBA(245, 180, 0, 1), RGBA(189, 131, 0, 1), RGBA(118, 74, 0, 0.6), RGBA(255, 255, 255, 0.6),
             RGBA(255, 240, 190, 0.3), ink(),
             {ShadowLayer(0, 1, 1, RGBA(74, 46, 0, 0.28), 0), ShadowLayer(0, 3, 6, RGBA(122, 78, 0, 0.4), -2)}};
  t.ready = {RGBA(184, 122, 0, 1), RGBA(245, 180, 0, 0.2), RGBA(122, 76, 0, 1)};
  t.hollow = {RGBA(0, 0, 0, 0.36), RGBA(0, 0, 0, 0.06), RGBA(255, 255, 255, 0.42), RGBA(255, 255, 255, 0.9)};
  t.cap = {RGBA(247, 244, 236, 1), RGBA(205, 198, 179, 1), RGBA(28, 27, 25, 0.88), RGBA(70, 58, 20, 0.3),
           RGBA(255, 255, 255, 0.95),
           {ShadowLayer(0, 1, 1, RGBA(60, 48, 10, 0.12), 0), ShadowLayer(0, 2, 4, RGBA(60, 48, 10, 0.16), -1)},
           RGBA(0, 0, 0, 0.22), RGBA(255, 255, 255, 0.5), 1};
  // The lid cap reverses the plain cap: a light sign on a dark face here, a dark sign on a light
  // face in the dark palette.
  t.lidCap = {RGBA(64, 62, 58, 1), RGBA(29, 28, 26, 1), RGBA(244, 241, 232, 1), RGBA(0, 0, 0, 0.75),
              RGBA(255, 255, 255, 0.24),
              {ShadowLayer(0, 1, 1, RGBA(0, 0, 0, 0.3), 0), ShadowLayer(0, 2, 5, RGBA(0, 0, 0, 0.34), -1)},
              RGBA(0, 0, 0, 0.22), RGBA(255, 255, 255, 0.5), 1};
  // The last number is the depthStep that tint multiplies: level 10 gives alpha 0.14.
  t.glass = {RGBA(255, 255, 255, 0.95), RGBA(255, 255, 255, 0.55), RGBA(255, 255, 255, 0.25),
             RGBA(243, 243, 245, 1), RGBA(0, 0, 0, 0.3), RGBA(255, 255, 255, 0.71),
             RGBA(255, 255, 255, 0.8), RGBA(18, 40, 84, 1), 0.014};
  t.fillet = {RGBA(0, 24, 70, 0.21), RGBA(255, 255, 255, 0.96)};
  t.flowSwitch = {RGBA(0, 100, 225, 1), RGBA(0, 0, 0, 0.1), RGBA(255, 255, 255, 1)};
  t.progressTrack = RGBA(0, 0, 0, 0.12);
  t.progressFill = RGBA(0, 0, 0, 0.62);
  t.focusRing = RGBA(0, 103, 244, 0.5);
  t.coveredLine = RGBA(0, 0, 0, 0.15);
  t.slotLine = RGBA(0, 0, 0, 0.24);
  t.hoverTint = RGBA(0, 0, 0, 0.07);
  t.hoverLight = RGBA(255, 255, 255, 0.55);
  t.notifShadow = {RGBA(0, 0, 0, 0.16),
                   {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.1), 0), ShadowLayer(0, 6, 14, RGBA(0, 0, 0, 0.12), 0),
                    ShadowLayer(0, 18, 40, RGBA(0, 16, 48, 0.22), 0)}};
  t.nearShadow = {RGBA(0, 0, 0, 0.15),
                  {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.08), 0), ShadowLayer(0, 5, 12, RGBA(0, 16, 48, 0.13), 0)}};
  t.farShadow = {RGBA(0, 0, 0, 0.13),
                 {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.06), 0), ShadowLayer(0, 3, 8, RGBA(0, 16, 48, 0.1), 0)}};
  t.liftedShadow = {RGBA(0, 0, 0, 0.18),
                    {ShadowLayer(0, 3, 6, RGBA(0, 0, 0, 0.12), 0), ShadowLayer(0, 16, 32, RGBA(0, 16, 48, 0.26), 0),
                     ShadowLayer(0, 34, 64, RGBA(0, 16, 48, 0.22), 0)}};
  return t;
}

// Must set the same fields as makeLight: one left out would keep its default value and still
// compile.
Tokens makeDark() {
  Tokens t;
  t.label = RGBA(255, 255, 255, 0.94);
  t.label2 = RGBA(255, 255, 255, 0.68);
  t.done = RGBA(255, 255, 255, 0.56);
  t.amber = {RGBA(255, 197, 61, 1), RGBA(194, 140, 14, 1), RGBA(0, 0, 0, 0.55), RGBA(255, 255, 255, 0.5),
             RGBA(255, 240, 190, 0.3), ink(),
             {ShadowLayer(0, 1, 1, RGBA(0, 0, 0, 0.5), 0), ShadowLayer(0, 3, 8, RGBA(0, 0, 0, 0.55), -1)}};
  t.ready = {RGBA(255, 197, 61, 1), RGBA(255, 197, 61, 0.14), RGBA(255, 197, 61, 1)};
  t.hollow = {RGBA(255, 255, 255, 0.46), RGBA(0, 0, 0, 0.22), RGBA(255, 255, 255, 0.07), RGBA(255, 255, 255, 0.1)};
  // The closing 0.92 is the cap's sheetOpacity; the lid cap below keeps 1.
  t.cap = {RGBA(74, 72, 67, 1), RGBA(38, 37, 35, 1), RGBA(244, 241, 232, 1), RGBA(0, 0, 0, 0.7),
           RGBA(255, 255, 255, 0.22),
           {ShadowLayer(0, 1, 1, RGBA(0, 0, 0, 0.35), 0), ShadowLayer(0, 2, 5, RGBA(0, 0, 0, 0.4), -1)},
           RGBA(0, 0, 0, 0.22), RGBA(255, 255, 255, 0.5), 0.92};
  t.lidCap = {RGBA(244, 241, 232, 1), RGBA(189, 182, 163, 1), ink(), RGBA(0, 0, 0, 0.6),
              RGBA(255, 255, 255, 0.95),
              {ShadowLayer(0, 1, 1, RGBA(0, 0, 0, 0.3), 0), ShadowLayer(0, 2, 5, RGBA(0, 0, 0, 0.34), -1)},
              RGBA(0, 0, 0, 0.22), RGBA(255, 255, 255, 0.5), 1};
  // The third colour, edgeBottom, is fully clear, so this glass has no light along its bottom
  // edge. The step of 0.045 deepens faster than the light palette's 0.014.
  t.glass = {RGBA(255, 255, 255, 0.42), RGBA(255, 255, 255, 0.16), RGBA(0, 0, 0, 0),
             RGBA(42, 42, 45, 1), RGBA(255, 255, 255, 0.3), RGBA(33, 33, 35, 0.66),
             RGBA(33, 33, 35, 0.76), RGBA(0, 0, 0, 1), 0.045};
  t.fillet = {RGBA(0, 0, 0, 0.6), RGBA(255, 255, 255, 0.42)};
  t.flowSwitch = {RGBA(8, 113, 238, 1), RGBA(255, 255, 255, 0.1), RGBA(226, 226, 226, 1)};
  t.progressTrack = RGBA(255, 255, 255, 0.16);
  t.progressFill = RGBA(255, 255, 255, 0.78);
  t.focusRing = RGBA(26, 169, 255, 0.5);
  t.coveredLine = RGBA(255, 255, 255, 0.3);
  t.slotLine = RGBA(255, 255, 255, 0.34);
  t.hoverTint = RGBA(255, 255, 255, 0.12);
  t.hoverLight = RGBA(255, 255, 255, 0.1);
  t.notifShadow = {RGBA(0, 0, 0, 0.7),
                   {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.3), 0), ShadowLayer(0, 8, 18, RGBA(0, 0, 0, 0.32), 0),
                    ShadowLayer(0, 22, 48, RGBA(0, 0, 0, 0.45), 0)}};
  t.nearShadow = {RGBA(0, 0, 0, 0.7),
                  {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.3), 0), ShadowLayer(0, 6, 14, RGBA(0, 0, 0, 0.34), 0)}};
  t.farShadow = {RGBA(0, 0, 0, 0.65),
                 {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.26), 0), ShadowLayer(0, 4, 10, RGBA(0, 0, 0, 0.28), 0)}};
  t.liftedShadow = {RGBA(0, 0, 0, 0.75),
                    {ShadowLayer(0, 3, 6, RGBA(0, 0, 0, 0.35), 0), ShadowLayer(0, 16, 32, RGBA(0, 0, 0, 0.45), 0),
                     ShadowLayer(0, 34, 64, RGBA(0, 0, 0, 0.4), 0)}};
  return t;
}

}  // namespace

// Replaces the tint's own alpha of 1. The product stays within 1 up to level 22 in the dark
// palette (0.99) and level 71 in the light one (0.994).
RGBA Tokens::Glass::tint(int level) const { return depthTint.withAlpha(static_cast<double>(level) * depthStep); }

// Never destroyed: a drawing on another thread may still read a palette
// while the process ends.
const Tokens& Tokens::light() {
  // A local static is initialised once even when several threads make the first call together.
  static const Tokens& palette = *new Tokens(makeLight());
  return palette;
}

// Also reached from a light palette, since fieldFace and fieldEdge compare themselves with this
// one.
const Tokens& Tokens::dark() {
  static const Tokens& palette = *new Tokens(makeDark());
  return palette;
}

// Copies the whole record, shadow vectors included. The copy still equals its palette, so
// fieldFace and fieldEdge answer the same for it.
Tokens Tokens::resolve(ui::ColorScheme scheme) { return of(scheme); }

const Tokens& Tokens::of(ui::ColorScheme scheme) { return scheme == ui::ColorScheme::Dark ? dark() : light(); }

// Returns a copy, so a caller may change the layers without touching the shared palette.
std::optional<Elevation> Tokens::elevation(PileElevation e) const {
  switch (e) {
    case PileElevation::notif:
      return notifShadow;
    case PileElevation::near:
      return nearShadow;
    case PileElevation::far:
      return farShadow;
    // The near shadow with a third, wider layer below it. The added layer has the same colour in
    // both palettes, while the first two and the line follow the scheme.
    case PileElevation::pointed: {
      Elevation out = nearShadow;
      out.layers.push_back(ShadowLayer(0, 8, 18, RGBA(0, 16, 48, 0.14), 0));
      return out;
    }
    case PileElevation::lifted:
      return liftedShadow;
    // Takes its line from coveredLine, so only the line differs between the schemes.
    case PileElevation::rim:
      return Elevation{coveredLine, {ShadowLayer(0, 1, 2, RGBA(0, 16, 48, 0.1), 0)}};
    case PileElevation::none:
      return std::nullopt;
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new enumerator is not handled.
  return std::nullopt;
}

std::vector<ShadowLayer> Tokens::knobShadow() const { return {ShadowLayer(0, 1, 2, RGBA(0, 0, 0, 0.22), 0)}; }
RGBA Tokens::knobLine() const { return RGBA(0, 0, 0, 0.1); }
// Keeps only the hue of the depth tint: 18, 40, 84 at 0.03 in the light palette, black at 0.03 in
// the dark one.
RGBA Tokens::slotFill() const { return glass.depthTint.withAlpha(0.03); }
// Compares every field, shadows included, so a dark palette with a single colour changed counts as
// not dark and gets the white face.
RGBA Tokens::fieldFace() const { return *this == dark() ? RGBA(30, 31, 34, 1) : RGBA(255, 255, 255, 1); }
RGBA Tokens::fieldEdge() const { return *this == dark() ? RGBA(255, 255, 255, 0.1) : RGBA(0, 0, 0, 0.15); }
std::vector<ShadowLayer> Tokens::buttonShadow() const { return {ShadowLayer(0, 1, 2, RGBA(0, 40, 120, 0.22), 0)}; }
RGBA Tokens::buttonLight() const { return RGBA(255, 255, 255, 0.28); }

}  // namespace tavilune::kit
