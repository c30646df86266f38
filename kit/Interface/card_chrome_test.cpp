/*
 * Draws the small parts of a card on a recording canvas, or asks a shape for its path or a view
 * for its size, and compares the result with exact numbers and colours. A view goes through layout
 * and then draw, and the tests read the fills and strokes back in the order they were painted, so
 * that order is part of what is checked. The rim tests need no canvas: they look at single path
 * elements or compare whole paths. Expected colours come from the tokens or the look itself, with
 * two held-glass values written out.
 */
#include <gtest/gtest.h>

#include "kit/Interface/fillet_view.h"
#include "kit/Interface/flow_switch_view.h"
#include "kit/Interface/glass_look.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/plain_face.h"
#include "kit/Interface/rim_shape.h"
#include "kit/Interface/seat_view.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace card_chrome_test {
namespace {

using ui::ColorScheme;
using Op = ui::RecordingCanvas::Op;
using Verb = ui::Path::Verb;

// Lays the node out at the given size and replays the drawing into the canvas that is returned. A
// caller that passes no environment gets a default one, and the tests that do so compare with the
// light tokens, so they rely on the default scheme being light.
ui::RecordingCanvas record(const ui::Node& node, ui::Size size, const ui::Environment& env = {}) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(node, env, size, m), c);
  return c;
}

// The corner radius a rim outline was drawn with: where its first side
// stops short of the rounded edge.
double rimRadius(const ui::Path& path, const ui::Rect& rect, bool up) {
  // Element 0 is the start at the square corner and element 1 is the far end of that side, so the
  // gap left to the rounded edge is the radius. For a rectangle at y 20, 30 high, with radius 8,
  // upward gives 28 - 20 and downward 50 - 42, both 8.
  const double y = path.elements()[1].points[0].y;
  return up ? y - rect.minY() : rect.maxY() - y;
}

TEST(RimShape, RadiusIsHeldWithinHalfTheWidthAndTheWholeHeight) {
  // Both corners share the width but each has the height to itself. So a radius of 16 is cut to 10
  // by a height of 10, and to 6 by a width of 12, while 9 fits and stays.
  const struct {
    const char* name;
    ui::Rect rect;
    double radius;
    double expected;
  } cases[] = {
      {"flat rim", {0, 0, 100, 10}, 16, 10},
      {"narrow rim", {0, 0, 12, 40}, 16, 6},
      {"roomy rim", {0, 0, 100, 40}, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool up : {true, false}) {
      EXPECT_NEAR(rimRadius(RimShape{c.radius, up}.path(c.rect), c.rect, up), c.expected, 1e-9);
      // Holding the radius back must not shrink the outline, which still reaches all four sides.
      EXPECT_EQ((RimShape{c.radius, up}.path(c.rect).bounds()), c.rect);
    }
  }
}

TEST(RimShape, RoundsTheTopOrTheBottomEdge) {
  const ui::Rect r{10, 20, 100, 30};
  const ui::Path upPath = RimShape{8, true}.path(r);
  const auto& up = upPath.elements();
  // Starts at the bottom-left corner, which stays square.
  EXPECT_EQ(up[0].points[0], (ui::Point{10, 50}));
  EXPECT_EQ(up[1].points[0], (ui::Point{10, 28}));
  // The corner's curve ends on the rounded edge one radius in from the side: 10 + 8 = 18 across,
  // at the rectangle's top of 20.
  EXPECT_EQ(up[2].points[2], (ui::Point{18, 20}));
  const ui::Path downPath = RimShape{8, false}.path(r);
  const auto& down = downPath.elements();
  EXPECT_EQ(down[0].points[0], (ui::Point{10, 20}));
  EXPECT_EQ(down[1].points[0], (ui::Point{10, 42}));
  EXPECT_EQ(down[2].points[2], (ui::Point{18, 50}));
  // With no radius the outline is the plain rectangle.
  const ui::Path square = RimShape{0, true}.path(r);
  // Cubics may stay in the outline at radius 0, but each has to collapse, with its end on its
  // first control point.
  for (const auto& e : square.elements()) {
    if (e.verb == Verb::Cubic) {
      EXPECT_EQ(e.points[0], e.points[2]);
    }
  }
}

TEST(InsetRim, InsetsItsRectangleAndRadiusTogether) {
  const ui::Rect r{0, 0, 100, 30};
  // An inset of 2 takes 2 from the radius and from each side: 9 becomes 7, and 100 by 30 becomes
  // 96 by 26. An inset of 12 exceeds the radius, which stops at 0, and -3 grows both.
  EXPECT_EQ((InsetRim{9, false, 2}.path(r)), (RimShape{7, false}.path({2, 2, 96, 26})));
  EXPECT_EQ((InsetRim{9, true, 12}.path(r)), (RimShape{0, true}.path({12, 12, 76, 6})));
  EXPECT_EQ((InsetRim{9, true, -3}.path(r)), (RimShape{12, true}.path({-3, -3, 106, 36})));
  // Insets add up, 1 + 2 = 3, and going through the type-erased shape gives the same path as the
  // larger inset directly.
  EXPECT_EQ((InsetRim{9, true, 1}.inset(2)), (InsetRim{9, true, 3}));
  EXPECT_EQ((InsetRim{9, true, 0}.shape().inset(2).path(r)), (InsetRim{9, true, 2}.path(r)));
}

TEST(SeatView, LegendShrinksFromThreeCharactersButTheCapKeepsItsWidth) {
  const auto& m = PileMetrics::standard();
  const struct {
    const char* text;
    double legend;
  } cases[] = {{"7", m.type.seat}, {"12", m.type.seat}, {"3–5", m.type.seatWide}, {"123", m.type.seatWide}, {"", m.type.seat}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto size = SeatView{c.text, m}.size();
    EXPECT_EQ(size.legend, c.legend);
    // Width and height are the same for each text in the table, so only the legend's size depends
    // on the text.
    EXPECT_EQ(size.width, m.places.seatWidthWide);
    EXPECT_EQ(size.height, m.places.seatHeight);
  }
}

TEST(FilletView, TwoHalfLinesFadingOutAtBothEnds) {
  for (auto scheme : {ColorScheme::Light, ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const Tokens& t = Tokens::of(scheme);
    const auto fills = record(ui::view(FilletView{}), {2, 40}, env).entries(Op::Fill);
    ASSERT_EQ(fills.size(), 2u);
    const RGBA colors[] = {t.fillet.shade, t.fillet.light};
    for (size_t i = 0; i < 2; ++i) {
      // The two points of width are split into one-point columns over the full height, shade at x
      // 0 and light at x 1.
      EXPECT_EQ(fills[i].bounds, (ui::Rect{static_cast<double>(i), 0, 1, 40}));
      const auto& g = std::get<ui::LinearGradient>(fills[i].paint);
      ASSERT_EQ(g.stops.size(), 4u);
      // The stops run from 0.15 to 0.85, so a gradient stretched over the whole range from 0 to 1
      // would fail here.
      EXPECT_EQ(g.stops[0].location, 0.15);
      EXPECT_EQ(g.stops[0].color.alpha, 0);
      EXPECT_EQ(g.stops[1].color, colors[i]);
      EXPECT_EQ(g.stops[3].location, 0.85);
    }
  }
}

TEST(FlowSwitchView, KnobSitsAtTheEndItsStateNames) {
  const auto& toggle = PileMetrics::standard().toggle;
  const Tokens& t = Tokens::light();
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    const auto fills = record(ui::view(FlowSwitchView{on, toggle}), {toggle.width, toggle.height}).entries(Op::Fill);
    ASSERT_FALSE(fills.empty());
    // The track is the first fill and the knob the last, since a knob painted before the track
    // would be covered by it.
    EXPECT_EQ(std::get<RGBA>(fills.front().paint), on ? t.flowSwitch.on : t.flowSwitch.off);
    const auto& knob = fills.back();
    EXPECT_EQ(std::get<RGBA>(knob.paint), t.flowSwitch.knob);
    // Off, the knob spans x 2 to 28, and on, 16 to 42: a travel of 14 with its height and size
    // unchanged.
    EXPECT_EQ(knob.bounds, (ui::Rect{on ? 16.0 : 2.0, 2, 26, 16}));
  }
}

TEST(PlainFace, FillFollowsTheLookTheMatterAndReduceTransparency) {
  const Tokens& light = Tokens::light();
  const Tokens& dark = Tokens::dark();
  // Under the system look, either reduced transparency or solid matter leads to the solid face
  // colour. A held look passes its 0.85 on as the alpha, until reduced transparency swaps it for
  // the solid gradient.
  const struct {
    const char* name;
    ColorScheme scheme;
    GlassLook look;
    GlassMatter matter;
    bool reduce;
    bool worded;
    std::optional<RGBA> expected;  // none: the solid gradient
  } cases[] = {
      {"system look", ColorScheme::Light, GlassLook::system(), GlassMatter::system, false, false, light.glass.plainFace},
      {"system look worded", ColorScheme::Light, GlassLook::system(), GlassMatter::system, false, true, light.glass.wordedFace},
      {"system look reduced", ColorScheme::Light, GlassLook::system(), GlassMatter::system, true, false, light.glass.solidFace},
      {"system look solid matter", ColorScheme::Dark, GlassLook::system(), GlassMatter::solid, false, false, dark.glass.solidFace},
      {"held look dark", ColorScheme::Dark, GlassLook::held(0.85), GlassMatter::system, false, false, RGBA(26, 27, 30, 0.85)},
      {"held look light", ColorScheme::Light, GlassLook::held(0.85), GlassMatter::imitation, false, false, RGBA(255, 255, 255, 0.85)},
      {"held look reduced", ColorScheme::Light, GlassLook::held(0.85), GlassMatter::system, true, false, std::nullopt},
      {"solid look", ColorScheme::Dark, GlassLook::solid(), GlassMatter::system, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Environment env;
    env.colorScheme = c.scheme;
    env.reduceTransparency = c.reduce;
    env.set<GlassLookKey>(c.look);
    env.set<GlassMatterKey>(c.matter);
    const auto canvas = record(ui::view(PlainFace{ui::Shape::roundedRectangle(8), 1, c.worded}), {100, 30}, env);
    const auto fills = canvas.entries(Op::Fill);
    // The face and then its tint are read by index below, and further fills may follow. The
    // assertion ends the test before an index could run past the end.
    ASSERT_GE(fills.size(), 2u);
    if (c.expected) {
      EXPECT_EQ(std::get<RGBA>(fills[0].paint), *c.expected);
    } else {
      // Asking the paint for a gradient throws if it holds a plain colour, so the wrong kind of
      // face cannot pass by chance.
      const auto [top, bottom] = GlassLook::solidEnds(c.scheme);
      const auto& g = std::get<ui::LinearGradient>(fills[0].paint);
      EXPECT_EQ(g.stops.front().color, top);
      EXPECT_EQ(g.stops.back().color, bottom);
    }
    EXPECT_EQ(std::get<RGBA>(fills[1].paint), c.look.tint(1, c.scheme));
    const auto strokes = canvas.entries(Op::Stroke);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].color, Tokens::of(c.scheme).coveredLine);
    EXPECT_EQ(strokes[0].stroke.width, 0.5);
  }
}

TEST(TakingPlace, LiesThreePointsInsideItsFrame) {
  const auto canvas = record(ui::view(TakingPlace{}), {200, 44});
  const auto fills = canvas.entries(Op::Fill);
  ASSERT_EQ(fills.size(), 1u);
  // Three points come off each side: 200 - 6 = 194 and 44 - 6 = 38.
  EXPECT_EQ(fills[0].bounds, (ui::Rect{3, 3, 194, 38}));
  EXPECT_EQ(std::get<RGBA>(fills[0].paint), Tokens::light().slotFill());
  const auto strokes = canvas.entries(Op::Stroke);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].color, Tokens::light().slotLine);
}

}  // namespace
}  // namespace card_chrome_test
}  // namespace tavilune::kit
