/*
 * Builds and paints framed pictures of the bar: a blue stage with slanted beams, and on it a glass
 * panel holding one row of text and a progress line. Stage puts content over a StageBackdrop;
 * NotifPicture lays out its row and hands it to NotifGlass, which stacks GlassLayer views behind
 * and over it. Light or dark is read from the environment when a body is built, while a look,
 * where given, picks the face's colours by itself. NotifPicture::wearing makes the two agree by
 * setting the environment from the look.
 */
#include "paper/Controls/stage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "paper/Controls/key_cap.h"
#include "paper/Controls/wordless_id.h"
#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace {

const RGBA kStageEdge = RGBA::black(0.22);
constexpr double kSlant = 0.3;  // of the height
// Beams that would come out narrower are widened to this, so they can overlap on a narrow stage:
// at 340 wide the second beam covers 102 to 222, leaving the slant aside, and the third starts at
// 210.8.
constexpr double kMinBeam = 120;
constexpr double kPictureRadius = 16;
const char kSampleText[] = "maria.lopez1@example.com";

ui::LinearGradient vertical(RGBA top, RGBA bottom) { return {{{top, 0}, {bottom, 1}}, {0.5, 0}, {0.5, 1}}; }

struct BeamLook {
  double xf, wf;
  RGBA darkColor, lightColor;
};
const BeamLook kBeams[] = {
    {-0.1, 0.34, RGBA(58, 125, 166, 0.55), RGBA(185, 210, 251, 0.8)},
    {0.3, 0.3, RGBA(2, 7, 13, 0.7), RGBA(74, 114, 204, 0.55)},
    {0.62, 0.34, RGBA(44, 106, 144, 0.5), RGBA(168, 197, 247, 0.7)},
};

// The glass layers that read the window's darkness.
struct GlassLayer {
  enum class Part { ShadowPlate, Face, Rim, TopLight, OuterLine };
  Part part;
  double radius;
  std::optional<BarLook> look;

  ui::Node body(const ui::Environment& env) const {
    const bool dark = paperOf(env).dark;
    const ui::Shape shape = ui::Shape::roundedRectangle(radius);
    switch (part) {
      case Part::ShadowPlate:
        // The plate itself is all but clear. What shows is its three shadows, from a tight one to
        // a wide one that falls lower, each stronger in the dark.
        return ui::Fill(shape, RGBA::black(0.001))
            .shadow(RGBA::black(dark ? 0.30 : 0.10), 1, 0, 1)
            .shadow(RGBA::black(dark ? 0.32 : 0.12), 7, 0, 6)
            .shadow(RGBA(0, 16, 48, dark ? 0.45 : 0.22), 20, 0, 18);
      case Part::Face: return ui::Fill(shape, notifGlassFill(look, dark, env.reduceTransparency));
      case Part::Rim: return ui::StrokeBorder(shape, RGBA::white(dark ? 0.16 : 0.55), ui::StrokeStyle::ofWidth(0.5));
      case Part::TopLight: {
        const ui::Node band =
            ui::VStack({ui::Fill(ui::Shape::rectangle(), RGBA::black(1)).frame(std::nullopt, 6), ui::Spacer()}, 0);
        // The half-point line is centred on a path a quarter point inside the edge, so it covers
        // the outermost half point of the face. The mask keeps only the top 6 points of it.
        return ui::Stroke(shape.inset(0.25), RGBA::white(dark ? 0.42 : 0.95), ui::StrokeStyle::ofWidth(0.5)).mask(band);
      }
      // Centred a quarter point outside the edge, this line lies wholly beyond the shape, so a
      // clip to the same shape would remove it.
      case Part::OuterLine: return ui::Stroke(shape.inset(-0.25), RGBA::black(dark ? 0.70 : 0.16), ui::StrokeStyle::ofWidth(0.5));
    }
    return ui::Empty();
  }
  // Looks are compared by their int value, and a missing look equals only another missing look.
  bool operator==(const GlassLayer& o) const {
    return part == o.part && radius == o.radius &&
           (look ? std::optional<int>(*look) : std::nullopt) == (o.look ? std::optional<int>(*o.look) : std::nullopt);
  }
};

// Some layers lie over the content, so hit testing is off to let clicks reach what is below.
ui::Node layer(GlassLayer::Part part, double radius, std::optional<BarLook> look = std::nullopt) {
  return ui::view(GlassLayer{part, radius, look}).allowsHitTesting(false);
}

std::string decimal(int n) { return std::to_string(n); }

void drawStageBackdrop(ui::Canvas& c, ui::Size size, bool dark) {
  const ui::LinearGradient ground =
      dark ? ui::LinearGradient{{{RGBA(14, 34, 56, 1), 0}, {RGBA(8, 19, 32, 1), 0.5}, {RGBA(16, 40, 63, 1), 1}}, {0, 0}, {1, 1}}
           : ui::LinearGradient{{{RGBA(127, 166, 234, 1), 0}, {RGBA(95, 134, 216, 1), 0.5}, {RGBA(110, 151, 226, 1), 1}},
                                {0, 0},
                                {1, 1}};
  c.fill(ui::Path::rect({0, 0, size.width, size.height}), ground, ui::FillRule::NonZero);
  for (const auto& look : kBeams) {
    const StageBackdrop::Beam b = StageBackdrop::beam(look.xf, look.wf, size);
    const RGBA color = dark ? look.darkColor : look.lightColor;
    const double peak = color.alpha;
    // The gradient's ends as unit points of the band's bounds.
    const ui::Rect box = b.band.bounds();
    auto unit = [&box](ui::Point p) { return ui::Point{(p.x - box.x) / box.width, (p.y - box.y) / box.height}; };
    // Both clear ends keep the beam's own colour, so only the opacity changes across it. For a
    // beam 186 wide on a stage 68 high, the ends are about (0.18, 0) and (0.78, 1.21) in unit
    // points; the second lies below the band and must not be clamped to 1, or the gradient would
    // no longer run square to the sides.
    const ui::LinearGradient across{{{color.withAlpha(0), 0},
                                     {color.withAlpha(peak), 0.42},
                                     {color.withAlpha(0.9 * peak), 0.5},
                                     {color.withAlpha(0), 1}},
                                    unit(b.from),
                                    unit(b.to)};
    c.fill(b.band, across, ui::FillRule::NonZero);
  }
}

}  // namespace

// The alignment belongs to the stack, not to the frames, and the spacer is there to stretch the
// stack so that the content has room to be aligned in. The hairline comes last, over both content
// and backdrop.
ui::Node Stage(double height, double radius, ui::Alignment alignment, ui::Node content) {
  ui::node::FlexFrame wide;
  wide.maxWidth = ui::kInfinity;
  const ui::Shape shape = ui::Shape::roundedRectangle(radius);
  // The backdrop clips itself to the edge inside its kept picture: painted
  // under the clip, the picture's soft edge would be softened twice.
  return ui::ZStack({ui::Spacer(), std::move(content)}, alignment)
      .frame(wide)
      .frame(std::nullopt, height)
      .clip(shape)
      .background(ui::view(StageBackdrop{radius}).id(kWordlessId))
      .overlay(ui::StrokeBorder(shape, kStageEdge, ui::StrokeStyle::ofWidth(0.5)));
}

// The sides lean from s right of x at the top to s left of it at the bottom, 0.6 of the height in
// all. L is the length of a side and d the distance between the sides measured square to them. The
// gradient starts at the top left corner and runs d along the unit normal (H, 2s) / L. With H = 68
// and b = 186, s is 20.4 and the gradient moves about 136.8 across and 82.1 down.
StageBackdrop::Beam StageBackdrop::beam(double xf, double wf, ui::Size size) {
  const double H = size.height, s = kSlant * H, L = std::sqrt(H * H + 4 * s * s);
  const double x = xf * size.width, b = std::max(wf * size.width, kMinBeam), d = b * H / L;
  Beam out;
  out.band.moveTo({x + s, 0});
  out.band.lineTo({x + s + b, 0});
  out.band.lineTo({x - s + b, H});
  out.band.lineTo({x - s, H});
  out.band.close();
  out.from = {x + s, 0};
  out.to = {x + s + d * H / L, d * 2 * s / L};
  return out;
}

ui::Node StageBackdrop::body(const ui::Environment& env) const {
  const bool dark = paperOf(env).dark;
  // Scheme and radius are copied into the closure, so painting later does not reach back into this
  // StageBackdrop.
  return ui::CanvasNode([dark, radius = radius](ui::Canvas& c, ui::Size size, const ui::Environment&) {
           const ui::Rect bounds{0, 0, size.width, size.height};
           char key[64];
           // The key must name whatever changes the picture apart from its size, which goes in as
           // the bounds. A new input to the drawing has to be added here, or a picture made for
           // another value could be painted. Seventeen digits tell any two different radii apart.
           std::snprintf(key, sizeof key, "stage-backdrop|%d|%.17g", dark ? 1 : 0, radius);
           c.keptDrawing(key, bounds, [&](ui::Canvas& k) {
             k.clip(ui::Shape::roundedRectangle(radius).path(bounds), ui::FillRule::NonZero);
             drawStageBackdrop(k, size, dark);
           });
         })
      .accessibilityHidden();
}

// Without a look only `dark` counts and Reduce Transparency is ignored, so the face stays slightly
// clear. With a look `dark` is ignored: solid looks, and glass ones under Reduce Transparency, get
// an opaque gradient, and other glass gets one flat colour at 0.85.
ui::LinearGradient notifGlassFill(std::optional<BarLook> look, bool dark, bool reduceTransparency) {
  if (!look) {
    return dark ? vertical(RGBA(42, 52, 64, 0.9), RGBA(29, 37, 46, 0.9))
                : ui::LinearGradient{{{RGBA(238, 243, 252, 0.9), 0}, {RGBA(220, 230, 248, 0.88), 1}}, {0, 0}, {1, 1}};
  }
  if (!look->isGlass() || reduceTransparency) {
    return look->isDark() ? vertical(RGBA(30, 31, 34, 1), RGBA(22, 23, 26, 1))
                          : vertical(RGBA::white(1), RGBA(243, 243, 245, 1));
  }
  const RGBA glass = look->isDark() ? RGBA(26, 27, 30, 0.85) : RGBA::white(0.85);
  return vertical(glass, glass);
}

// The order matters: the face and content are clipped first, and the shadows and outer line are
// added afterwards because they reach past the edge and would be cut off.
ui::Node NotifGlass(ui::Node content, double radius, std::optional<BarLook> look) {
  using Part = GlassLayer::Part;
  const ui::Shape shape = ui::Shape::roundedRectangle(radius);
  return content.background(layer(Part::Face, radius, look))
      .clip(shape)
      .background(layer(Part::ShadowPlate, radius).id(kWordlessId))
      .overlay(layer(Part::Rim, radius))
      .overlay(layer(Part::TopLight, radius))
      .overlay(layer(Part::OuterLine, radius));
}

// Counts the items before this one, so the first gives 0 and the last stays short of the full
// width: 2 of 2 over 420 gives 210. A total of 0 divides by 1 instead.
double NotifPicture::progressWidth(int position, int total, double width) {
  return (position - 1) * width / std::max(total, 1);
}

std::string NotifPicture::spoken() const {
  return "The bar: ⌘V pastes " + text + ", item " + decimal(position) + " of " + decimal(total);
}

ui::Node NotifPicture::body(const ui::Environment& env) const {
  const bool dark = paperOf(env).dark;
  const RGBA primary = dark ? RGBA::white(0.86) : RGBA::black(0.85);
  const RGBA secondary = dark ? RGBA::white(0.62) : RGBA::black(0.6);
  ui::node::Text line;
  line.text = ui::TextRun(text, 13, ui::FontWeight::Semibold, true, 0, primary);
  line.lineLimit = 1;
  line.truncation = ui::Truncation::Middle;
  ui::node::FlexFrame rest;
  rest.maxWidth = ui::kInfinity;
  rest.alignment = ui::Alignment::leading();
  // The count keeps its full size and the text takes the width left over, so a long text is
  // shortened in its middle while the count stays whole.
  const ui::Node count =
      ui::Text(ui::AttributedText({ui::TextRun(decimal(position), 13, ui::FontWeight::Semibold, true, 0, primary),
                                   ui::TextRun(" of " + decimal(total), 13, ui::FontWeight::Regular, true, 0, secondary)}),
               1)
          .fixedSize();
  const ui::Node row = ui::HStack({ui::view(ArmedKey{"⌘V"}), ui::view(KindCap{Glyph::email, 22}).padding({0, 1, 0, 0}),
                                   ui::Node(line).frame(rest), count},
                                  10);
  // A position below 1 gives a negative width, which is held at 0 here.
  const double fill = std::max(progressWidth(position, total, width), 0.0);
  const ui::Node progress =
      ui::ZStack({ui::Fill(ui::Shape::rectangle(), dark ? RGBA::white(0.16) : RGBA::black(0.12)),
                  ui::Fill(ui::Shape::rectangle(), dark ? RGBA::white(0.78) : RGBA::black(0.62)).frame(fill, 2)},
                 ui::Alignment::leading())
          .frame(width, 2);
  // The row's parts are hidden from assistive tools and the whole is spoken as one image, so
  // nothing is read twice.
  ui::AccessibilityInfo one;
  one.element = ui::AccessibilityChildren::Ignore;
  one.role = "image";
  one.label = spoken();
  // The progress line is laid on before the glass, so the rounded clip trims its ends at the
  // bottom corners.
  return NotifGlass(row.padding({0, 8, 0, 16})
                        .frame(width, height)
                        .overlay(progress, {ui::HAlign::Leading, ui::VAlign::Bottom}),
                    kPictureRadius, look)
      .accessibility(one);
}

// The Paper and the colour scheme are both set, so views that read either one agree with the look
// whatever the window's scheme is.
ui::Node NotifPicture::wearing(BarLook look) {
  const bool dark = look.isDark();
  return ui::view(NotifPicture{kSampleText, 2, 2, 420, look}).environment([dark](ui::Environment& env) {
    env.set<PaperKey>(Paper(dark ? ui::ColorScheme::Dark : ui::ColorScheme::Light));
    env.colorScheme = dark ? ui::ColorScheme::Dark : ui::ColorScheme::Light;
  });
}

}  // namespace tavilune::paper
