#include "kit/Interface/plain_face.h"

#include "kit/Interface/glass_look.h"
#include "kit/Interface/glass_surface.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

Node PlainFace::body(const Environment& env) const {
  const ColorScheme scheme = env.colorScheme;
  const Tokens& t = Tokens::of(scheme);
  const GlassLook look = env.get<GlassLookKey>();
  const bool opaque = env.get<GlassMatterKey>() == GlassMatter::solid || env.reduceTransparency;
  const GlassLook::Plain plain = look.plain(opaque, scheme);
  Paint base = t.glass.solidFace;
  switch (plain.plain) {
    case GlassLook::Plain::Case::face:
      base = worded ? t.glass.wordedFace : t.glass.plainFace;
      break;
    case GlassLook::Plain::Case::solidFace:
      base = t.glass.solidFace;
      break;
    case GlassLook::Plain::Case::wash:
      base = plain.wash;
      break;
    case GlassLook::Plain::Case::solid: {
      const auto [top, bottom] = GlassLook::solidEnds(scheme);
      base = LinearGradient{{{top, 0}, {bottom, 1}}, {0.5, 0}, {0.5, 1}};
      break;
    }
  }
  // The border is always the default hairline, whatever metrics are in use.
  const double hairline = PileMetrics::standard().hairline;
  return ZStack({Fill(shape, base), Fill(shape, look.tint(level, scheme)),
                 StrokeBorder(shape, t.coveredLine, StrokeStyle::ofWidth(hairline))})
      .allowsHitTesting(false);
}

Node PieceSurface::body(const Environment&) const {
  const Shape shape = Shape::roundedRectangle(radius);
  if (plain) return view(PlainFace{shape, level, true});
  return view(GlassSurface(shape, level));
}

}  // namespace tavilune::kit
