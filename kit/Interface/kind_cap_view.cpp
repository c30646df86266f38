/*
 * Builds the small square caps that show what a copy is. A cap chooses its mark in a fixed order:
 * a picture, an explicit sign, a document sheet, or the kind's icon. The chosen mark is set on a
 * face, and the face on a skirt that carries the shadow and rim. A blank kind without a sign skips
 * all this and becomes a flat outlined square. Glyphs and sheets are vector paths scaled at
 * drawing time, so the same data serves each size.
 */
#include "kit/Interface/kind_cap_view.h"

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/outlined_inside.h"
#include "kit/Interface/svg_path.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// The miter limit takes effect with miter joins alone; for round joins the value passed has no
// influence.
StrokeStyle style(double width, LineCap cap, LineJoin join, double miter) {
  StrokeStyle s;
  s.width = width;
  s.cap = cap;
  s.join = join;
  s.miterLimit = miter;
  return s;
}

}  // namespace

Node GlyphView::body(const Environment&) const {
  const Glyph g = glyph;
  const double s = size, l = line;
  // The path is scaled, not the canvas, so the line keeps the width it was given. A glyph with a
  // box of 16 drawn at 11.2 is scaled by 0.7. The colour is read from the environment when
  // drawing, which is how callers tint a glyph with foregroundColor.
  return CanvasNode([g, s, l](Canvas& c, Size, const Environment& env) {
           const double k = s / g.box;
           const Affine scale = Affine::scale(k, k);
           if (!g.lines.isEmpty())
             c.stroke(g.lines.transformed(scale), env.foreground,
                      g.round ? style(l, LineCap::Round, LineJoin::Round, 6)
                              : style(l, LineCap::Butt, LineJoin::Miter, 6));
           // Even-odd filling lets an inner contour cut a hole whichever way it is wound.
           if (g.solid) c.fill(g.solid->transformed(scale), env.foreground, FillRule::EvenOdd);
         })
      .frame(size, size);
}

// Parsed once, on first use, and kept, so the returned reference stays valid. The outline runs
// from 1 to 21 across and 1 to 27 down, which leaves a margin of 1 for the outer half of its
// stroke.
const Path& FileSheet::page() {
  static const Path p = SVGPath::path("M3 1h10.9L21 8.1V25a2 2 0 0 1-2 2H3a2 2 0 0 1-2-2V3a2 2 0 0 1 2-2z");
  return p;
}
// Starts at (13.9, 1) and ends at (21, 8.1), the two ends of the page's cut corner. Move one path
// and the other has to follow.
const Path& FileSheet::fold() {
  static const Path p = SVGPath::path("M13.9 1v5.1a2 2 0 0 0 2 2H21z");
  return p;
}
// Both rules run from 4.6 to 17.4, centred on the sheet's middle at 11.
const Path& FileSheet::rules() {
  static const Path p = SVGPath::path("M4.6 12.2h12.8M4.6 15.4h12.8");
  return p;
}

Node FileSheet::body(const Environment&) const {
  const std::optional<std::string> text = label;
  return GeometryReader([text](const GeometryProxy& proxy) {
    // The scale comes from the width alone; the height is not consulted. A sheet 11 wide is drawn
    // at half size.
    const double k = proxy.size.width / 22;
    const Affine scale = Affine::scale(k, k);
    // The order matters: the fold covers the page's fill and part of its outline. Here the line
    // widths are scaled too, unlike those of a glyph.
    std::vector<Node> layers{CanvasNode([scale, k](Canvas& c, Size, const Environment&) {
      const Path pageK = page().transformed(scale), foldK = fold().transformed(scale);
      c.fill(pageK, RGBA::white(1), FillRule::NonZero);
      c.stroke(pageK, RGBA::black(0.36), style(0.8 * k, LineCap::Butt, LineJoin::Miter, 10));
      c.fill(foldK, RGBA(222, 222, 226, 1), FillRule::NonZero);
      c.stroke(foldK, RGBA::black(0.36), style(0.8 * k, LineCap::Butt, LineJoin::Round, 10));
      c.stroke(rules().transformed(scale), RGBA::black(0.16), style(1.1 * k, LineCap::Butt, LineJoin::Miter, 10));
    })};
    // An empty label counts as none. The label sits below the lower rule, which is at 15.4.
    if (text && !text->empty())
      layers.push_back(Text(TextRun{*text, 6.6 * k, FontWeight::Heavy, false, 0, RGBA(107, 107, 112, 1)})
                           .fixedSize()
                           .frame(22 * k, 44 * k));  // centred on (11k, 22k)
    return ZStack(std::move(layers), Alignment::topLeading());
  });
}

// The kind passed here does not show, because a sign is looked at before the kind's icon.
KindCapView KindCapView::lidCap(Glyph sign, double size, PileMetrics::Cap metrics) {
  KindCapView v(ItemKind::text, size, std::nullopt, std::nullopt, true, metrics);
  v.sign = std::move(sign);
  return v;
}

std::pair<double, double> KindCapView::iconMeasures(double size) {
  return {PileMetrics::Cap::sign(size), PileMetrics::Cap::stroke(size)};
}

namespace {

// The skirt with its shadows and rim, and the face standing on its lip.
Node shell(const Tokens::Cap& c, double size, const PileMetrics::Cap& metrics, Node face) {
  // The face is inset by a hairline at the top and sides and by the deeper lip at the bottom, so
  // the skirt shows below it as the cap's front edge.
  const double hairline = PileMetrics::standard().hairline;
  const Shape outer = Shape::roundedRectangle(size * metrics.radiusRatio);
  return ZStack({view(BoxShadows{outer, c.shadow, c.rim, false}), Fill(outer, c.skirt),
                 face.padding(EdgeInsets{hairline, hairline, size * metrics.lipRatio, hairline})})
      .frame(size, size)
      .accessibilityHidden();
}

// Taking the hairline off the outer radius keeps the upper corners of face and skirt concentric.
Shape innerShape(double size, const PileMetrics::Cap& metrics) {
  return Shape::roundedRectangle(size * metrics.radiusRatio - PileMetrics::standard().hairline);
}

}  // namespace

Node KindCapView::marked(const Tokens::Cap& c, double size, const PileMetrics::Cap& metrics, Node mark) {
  const Shape inner = innerShape(size, metrics);
  const double hairline = PileMetrics::standard().hairline;
  return shell(c, size, metrics,
               ZStack({Fill(inner, c.face), view(EdgeBand{inner, hairline}).foregroundColor(c.topLight),
                       std::move(mark)}));
}

// An image with its picture returns early and so wins even over a sign. An image without one falls
// through to the icon.
Node KindCapView::cap(const Environment& env) const {
  const Tokens& palette = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const Tokens::Cap& c = lid ? palette.lidCap : palette.cap;
  if (kind == ItemKind::image && picture) {
    // The frame is exactly the space that the shell's insets leave. The picture fills it,
    // overflowing on one side if its proportions differ, and the clip cuts that off. It stands in
    // for the face fill, so this case does not go through marked.
    const double hairline = PileMetrics::standard().hairline;
    const Shape inner = innerShape(size, metrics);
    return shell(c, size, metrics,
                 ZStack({ImageNode(*picture, true, ContentMode::Fill)
                             .frame(size - 2 * hairline, size - hairline - size * metrics.lipRatio)
                             .clip(inner),
                         outlinedInside(inner, c.pictureLine, hairline),
                         view(EdgeBand{inner, hairline}).foregroundColor(c.pictureLight)}));
  }
  // The file test includes the limit itself: a file exactly as large as inPlace shows its sheet,
  // and one just below gets the icon.
  Node mark;
  if (sign) {
    mark = view(GlyphView(*sign, size * metrics.lidSignRatio, metrics.lidSignLine)).foregroundColor(c.sign);
  } else if (kind == ItemKind::file && size >= metrics.inPlace) {
    mark = view(FileSheet{fileExtension})
               .frame(size * metrics.sheetWidthRatio, size * metrics.sheetHeightRatio)
               .opacity(c.sheetOpacity);
  } else {
    const auto [iconSize, iconLine] = iconMeasures(size);
    mark = view(GlyphView(Glyphs::kind(kind), iconSize, iconLine)).foregroundColor(c.sign);
  }
  return marked(c, size, metrics, std::move(mark));
}

Node KindCapView::body(const Environment& env) const {
  // A blank cap has no shell, so it must set its own frame and hide itself from accessibility.
  // With a sign it is drawn as an ordinary cap.
  if (kind == ItemKind::blank && !sign) {
    const Tokens& palette = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
    const Shape square = Shape::roundedRectangle(size * metrics.radiusRatio);
    return ZStack({Fill(square, palette.glass.depthTint.withAlpha(0.03)), outlinedInside(square, palette.slotLine, 1)})
        .frame(size, size)
        .accessibilityHidden();
  }
  return cap(env);
}

}  // namespace tavilune::kit
