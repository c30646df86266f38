#include "paper/Controls/key_cap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "paper/Model/chord.h"
#include "paper/Controls/wordless_id.h"
#include "paper/Theme/paper.h"
#include "ui/blur.h"
#include "ui/kept_layers.h"

namespace tavilune::paper {

namespace {

constexpr double kHollowRadius = 6;
constexpr double kHollowLip = 2.5;
constexpr double kHollowPadding = 6;
constexpr double kArmedRadius = 8;
constexpr double kArmedLip = 3.5;
constexpr double kArmedFontSize = 13;
constexpr double kArmedTracking = 0.26;
// The band at the top of a face where its highlight line shows.
constexpr double kHighlightBand = 1.5;

ui::Shape rounded(double radius) { return ui::Shape::roundedRectangle(radius); }

// What a raised key is made of; the three keys differ only in these.
struct Raised {
  double radius;
  double lip;
  RGBA skirt, rim, face, highlight;
};

// The skirt with its rim hugging it from outside, and the face inset by 0.5
// on three sides and by the lip below, its top edge lit.
ui::Node skirt(const Raised& k) {
  return ui::ZStack({ui::Fill(rounded(k.radius), k.skirt),
                     ui::Stroke(rounded(k.radius).inset(-0.25), k.rim, ui::StrokeStyle::ofWidth(0.5))});
}

// One blurred shadow under a key.
struct Cast {
  RGBA color;
  double radius, drop;
};

// The skirt with its shadows, each cast from what is under it: drawn once
// for a key's shape, size and colours and painted again, rather than blurred
// anew at every repaint of the window showing it.
ui::Node keptSkirt(const Raised& k, const std::string& kind, double width, double height,
                   std::initializer_list<Cast> casts) {
  ui::Node layers = skirt(k);
  std::string key = "keySkirt|" + kind;
  double around = 0, below = 0;
  auto add = [&key](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "|%.17g", v);
    key += text;
  };
  for (const RGBA& c : {k.skirt, k.rim}) add(c.red), add(c.green), add(c.blue), add(c.alpha);
  add(k.radius), add(width), add(height);
  for (const Cast& c : casts) {
    layers = layers.shadow(c.color, c.radius, 0, c.drop);
    add(c.color.red), add(c.color.green), add(c.color.blue), add(c.color.alpha), add(c.radius), add(c.drop);
    // The rim's half point, the blur's three deviations and a point for
    // antialiased edges, wider below by the drop.
    around = std::max(around, 0.5 + 3 * ui::blurSigma(c.radius) + 2);
    below = std::max(below, c.drop);
  }
  return ui::keptLayers(key, layers, {around, around, around + below, around}).id(kWordlessId);
}

ui::Node face(const Raised& k) {
  const ui::Shape shape = rounded(k.radius - 0.5);
  const ui::Node band = ui::VStack({ui::Fill(ui::Shape::rectangle(), RGBA::black(1)).frame(std::nullopt, kHighlightBand),
                                    ui::Spacer()},
                                   0);
  return ui::Fill(shape, k.face)
      .overlay(ui::Stroke(shape, k.highlight, ui::StrokeStyle::ofWidth(1)).mask(band))
      .padding({0.5, 0.5, k.lip, 0.5});
}

ui::Node legendBox(ui::Node legend, double width, double height) {
  return legend.frame(width, height);
}

}  // namespace

ui::Node HollowKey::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const RGBA outline = paper.dark ? RGBA::white(0.48) : RGBA::black(0.42);
  const RGBA ink = strongInk ? paper.ink() : paper.softInk();
  ui::node::FlexFrame width;
  width.minWidth = minWidth;
  if (stretch) width.maxWidth = ui::kInfinity;
  const auto drawing = [outline](ui::Canvas& c, ui::Size size, const ui::Environment&) {
    const double w = size.width, h = size.height;
    c.stroke(ui::Path::continuousRoundedRect({0.5, 0.5, w - 1, h - 1}, kHollowRadius - 0.5), outline, ui::StrokeStyle::ofWidth(1));
    // The lip line: the face less a copy of it raised by a point.
    c.save();
    c.clip(ui::Path::continuousRoundedRect({0, 0, w, h - kHollowLip}, kHollowRadius), ui::FillRule::NonZero);
    ui::Path lip = ui::Path::rect({0, 0, w, h});
    lip.append(ui::Path::continuousRoundedRect({0, -1, w, h - kHollowLip}, kHollowRadius));
    c.fill(lip, outline, ui::FillRule::EvenOdd);
    c.restore();
  };
  ui::AccessibilityInfo spoken;
  spoken.element = ui::AccessibilityChildren::Ignore;
  spoken.role = "staticText";
  spoken.label = Chord::spoken(label);
  ui::Node key = ui::Text(ui::TextRun(label, fontSize, ui::FontWeight::Semibold, true, fontSize * tracking, ink), 1)
                     .fixedSize()
                     .padding({0, kHollowPadding, kHollowLip, kHollowPadding})
                     .frame(width);
  // Unstretched, the key keeps its own width whatever the room: never cut.
  if (!stretch) key = key.fixedSize(true, false);
  return key.frame(std::nullopt, height)
      .background(ui::CanvasNode(drawing))
      .accessibility(spoken);
}

ui::Node ArmedKey::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const bool dark = paper.dark;
  const Raised k{kArmedRadius, kArmedLip, paper.armedSkirt(),
                 dark ? RGBA::black(0.55) : RGBA(118, 74, 0, 0.6), paper.armedFill(),
                 dark ? RGBA::white(0.5) : RGBA::white(0.6)};
  const RGBA nearShadow = dark ? RGBA::black(0.5) : RGBA(74, 46, 0, 0.28);
  const RGBA farShadow = dark ? RGBA::black(0.45) : RGBA(122, 78, 0, 0.3);
  const ui::Node legend =
      ui::Text(ui::TextRun(label, kArmedFontSize, ui::FontWeight::Semibold, true, kArmedTracking, paper.armedInk), 1);
  return ui::ZStack({keptSkirt(k, "armed", width, height, {{nearShadow, 0.5, 1}, {farShadow, 3, 3}}), face(k),
                     legendBox(legend, width, height - kArmedLip)},
                    ui::Alignment::top())
      .frame(width, height)
      .accessibilityHidden();
}

KindCap::Geometry KindCap::geometry(double size) {
  const double glyph = std::round(0.6 * size);
  return {0.27 * size, 0.1 * size, glyph, 1.6 + (glyph - 16) * 0.05};
}

ui::Node KindCap::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const bool dark = paper.dark;
  const Geometry g = geometry(size);
  const Raised k{g.radius, g.lip, paper.capSkirt(), dark ? RGBA::black(0.7) : RGBA(70, 58, 20, 0.3), paper.capFace(),
                 dark ? RGBA::white(0.22) : RGBA::white(0.95)};
  const RGBA shadow = dark ? RGBA::black(0.38) : RGBA::black(0.14);
  const RGBA ink = dark ? RGBA(244, 241, 232, 1) : RGBA(28, 27, 25, 0.88);
  const ui::Node mark = ui::view(GlyphView{glyph, g.glyphSide, g.lineWidth * 16 / g.glyphSide, ui::LineCap::Butt,
                                           ui::LineJoin::Miter})
                            .foregroundColor(ink);
  return ui::ZStack({keptSkirt(k, "kind", size, size, {{shadow, 1, 1}}), face(k), legendBox(mark, size, size - g.lip)},
                    ui::Alignment::top())
      .frame(size, size)
      .accessibilityHidden();
}

}  // namespace tavilune::paper
