/*
 * Checks the glyph views at three levels: the raw paths, the operations they leave on a recording
 * canvas, and golden pictures in both colour schemes. The spinner is tested first as a plain
 * function of time, then drawn with a timeline set by hand, and last inside a host whose virtual
 * clock moves between frames. No test waits for real time, so the expected steps are exact.
 */
#include "paper/Theme/glyph.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper_root.h"
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/virtual_clock.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"
#include "ui/timeline_clock.h"

namespace tavilune::paper {
namespace glyph_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Theme/goldens");
using Op = ui::RecordingCanvas::Op;
using ui::RGBA;

// Lays the node out in a square of the given side and returns the recorded operations. The
// measurer is needed by the layout call even though these views hold no text.
ui::RecordingCanvas record(const ui::Node& node, double side, ui::Environment env = {}) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(node, env, {side, side}, m), c);
  return c;
}

// Each piece of a glyph starts with one move, so counting moves counts pieces, and counting closes
// tells how many are closed outlines.
TEST(Glyph, PathsScaleFromTheSixteenUnitBox) {
  const ui::Path chevron = glyphPath(Glyph::chevronRight, 32);
  ASSERT_EQ(chevron.elements().size(), 3u);
  EXPECT_EQ(chevron.elements()[0].points[0], (ui::Point{12, 6}));
  EXPECT_EQ(chevron.elements()[1].points[0], (ui::Point{22, 16}));
  EXPECT_EQ(chevron.elements()[2].points[0], (ui::Point{12, 26}));
  // The warning sign: a closed triangle, the stroke and the dot.
  int moves = 0, closes = 0;
  const ui::Path warn = glyphPath(Glyph::warn, 16);
  for (const auto& e : warn.elements()) {
    moves += e.verb == ui::Path::Verb::Move;
    closes += e.verb == ui::Path::Verb::Close;
  }
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(closes, 1);
  // The flap lies inside the envelope, so the bounds are those of the rounded rectangle alone: its
  // bottom edge is 3.3 + 9.4 = 12.7.
  const ui::Rect mail = glyphPath(Glyph::email, 16).bounds();
  EXPECT_NEAR(mail.x, 1.8, 1e-9);
  EXPECT_NEAR(mail.maxY(), 12.7, 1e-9);
}

TEST(GlyphView, StrokesAtSizeTimesWeightAndFillsPlay) {
  const auto warn = record(ui::view(WarnSign{20}), 20);
  ASSERT_EQ(warn.entries(Op::Stroke).size(), 1u);
  const auto s = warn.entries(Op::Stroke)[0];
  // WarnSign's weight is 1.4, so the width is 20 × 1.4 ÷ 16 = 1.75.
  EXPECT_DOUBLE_EQ(s.stroke.width, 1.75);
  EXPECT_EQ(s.stroke.cap, ui::LineCap::Round);
  EXPECT_EQ(s.stroke.join, ui::LineJoin::Round);
  EXPECT_EQ(s.stroke.miterLimit, 6);
  EXPECT_EQ(s.color, RGBA::black(0.85));

  // Unusual caps, a bevel join and a heavy weight are passed on purpose: none of them may bring a
  // stroke back to the filled glyph.
  for (const auto cap : {ui::LineCap::Butt, ui::LineCap::Square}) {
    const auto play = record(ui::view(GlyphView{Glyph::play, 16, 3, cap, ui::LineJoin::Bevel}), 16);
    EXPECT_EQ(play.entries(Op::Stroke).size(), 0u);
    EXPECT_EQ(play.entries(Op::Fill).size(), 1u);
  }
}

TEST(GlyphView, HiddenFromAccessibility) {
  ui::FakeTextMeasurer m;
  for (const auto& node : {ui::view(GlyphView{}), ui::view(WarnSign{}), ui::view(Spinner{}), ui::view(StatusKeyGlyph{})}) {
    const auto tree = ui::layout(node, {}, {20, 20}, m);
    EXPECT_TRUE(ui::accessibilityTree(tree, {}).empty());
  }
}

// A clock at `sinceReference` seconds after 1 January 2001 UTC.
platform::VirtualClock clockAt(double sinceReference) { return platform::VirtualClock(Spinner::kReferenceDate + sinceReference); }

// The environment holds only a pointer, so the timeline must outlive every drawing made with the
// result.
ui::Environment withTimeline(const ui::Timeline& timeline) {
  ui::Environment env;
  env.set<ui::TimelineClockKey>(&timeline);
  return env;
}

// 1234 tenths leave 2 after division by 8; 0.79 s is still in tick 7, and 0.8 s completes the turn
// and is back at 0. The nullptr call picks the timeline overload.
TEST(Spinner, StepsFromTheClock) {
  EXPECT_EQ(Spinner::step(123.4, false), 2);  // 1234 tenths
  EXPECT_EQ(Spinner::step(123.4, true), 0);
  EXPECT_EQ(Spinner::step(0.79, false), 7);
  EXPECT_EQ(Spinner::step(0.8, false), 0);
  EXPECT_EQ(Spinner::step(nullptr, false), 0);  // no clock: standing still

  // Step 2 turns bar 0 (the faintest) a quarter clockwise: it points right.
  const auto clock = clockAt(123.4);
  const ui::Timeline timeline(clock);
  ui::Environment env = withTimeline(timeline);
  const auto c = record(ui::view(Spinner{16}), 16, env);
  const auto fills = c.entries(Op::Fill);
  ASSERT_EQ(fills.size(), 8u);
  // Unturned, the bar spans 1 to 5 units down from the top edge. A quarter turn about (8, 8)
  // carries it to x 11 to 15, centred on y = 8.
  const ui::Rect bar0 = fills[0].bounds;
  EXPECT_GT(bar0.minX(), 8);
  EXPECT_NEAR(bar0.midY(), 8, 1e-6);
  EXPECT_NEAR(std::get<RGBA>(fills[0].paint).alpha, 0.85 * 0.18, 1e-9);
  EXPECT_NEAR(std::get<RGBA>(fills[7].paint).alpha, 0.85, 1e-9);

  // Under Reduce Motion bar 0 points straight up.
  env.reduceMotion = true;
  // The timeline is still set to step 2 here, so a bar pointing up shows that Reduce Motion wins
  // over the clock.
  const auto still = record(ui::view(Spinner{16}), 16, env).entries(Op::Fill);
  EXPECT_LT(still[0].bounds.maxY(), 8);
  EXPECT_NEAR(still[0].bounds.midX(), 8, 1e-6);
}

// Shown once in a host, the wheel turns a place each tenth of a second as
// the clock moves, with no new tree; under Reduce Motion it keeps still.
TEST(Spinner, TurnsWithTheHostsClockBetweenUpdates) {
  for (const bool reduceMotion : {false, true}) {
    platform::VirtualClock clock(Spinner::kReferenceDate + 123.4);  // step 2
    ui::FakeTextMeasurer m;
    ui::Host host(clock, m, {16, 16});
    ui::Environment env;
    env.reduceMotion = reduceMotion;
    // This is the only update in each pass; later changes must come from drawing new frames.
    host.update(ui::view(Spinner{16}), env);
    // Where bar 0, the faintest, points: its centre's angle clockwise from straight up, in places of 45°.
    const auto bar0Place = [&] {
      ui::RecordingCanvas c;
      ui::draw(host.frameNow(), c);
      const ui::Rect bar = c.entries(Op::Fill).at(0).bounds;
      // With y growing downwards, passing x first and the flipped y second measures clockwise from
      // the top. The result can be negative, hence the + 8: a bar pointing left gives -2 places,
      // which becomes 6.
      const double turned = std::atan2(bar.midX() - 8, 8 - bar.midY());
      return static_cast<int>(std::lround(turned / (std::numbers::pi / 4)) + 8) % 8;
    };
    std::vector<int> places;
    // The place is read before the clock moves, so the readings fall at 123.4, 123.5, 123.6 and
    // 123.7 s. The loop leaves the clock at 123.8 s, which is step 6.
    for (int tick = 0; tick < 4; ++tick) {
      places.push_back(bar0Place());
      clock.advance(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(places, reduceMotion ? (std::vector<int>{0, 0, 0, 0}) : (std::vector<int>{2, 3, 4, 5})) << reduceMotion;
    clock.advance(std::chrono::milliseconds(40));  // within the tick: no change
    EXPECT_EQ(bar0Place(), reduceMotion ? 0 : 6);
  }
}

TEST(GlyphGolden, GlyphsWarnSpinnerAndStatusKey) {
  // Times 0 and 0.2 s give steps 0 and 2, so the picture holds the wheel in two positions.
  const auto at0 = clockAt(0), at2 = clockAt(0.2);
  const ui::Timeline timeline0(at0), timeline2(at2);
  const auto spinnerAt = [](const ui::Timeline& timeline) {
    // The timeline is captured by reference, so it has to be one of the locals above, which last
    // until both pictures are compared.
    return ui::view(Spinner{20}).environment([&timeline](ui::Environment& e) { e.set<ui::TimelineClockKey>(&timeline); });
  };
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    std::vector<ui::Node> glyphs;
    // Covers the whole enum only while textTool is its last value and the values run on from 0; a
    // glyph added after it would be left out.
    for (int g = 0; g <= static_cast<int>(Glyph::textTool); ++g)
      glyphs.push_back(ui::view(GlyphView{static_cast<Glyph>(g), 16, 1.5, ui::LineCap::Round, ui::LineJoin::Round}));
    const ui::Node row2 = ui::HStack({ui::view(WarnSign{20}), spinnerAt(timeline0), spinnerAt(timeline2),
                                      ui::view(StatusKeyGlyph{true, 20}), ui::view(StatusKeyGlyph{false, 20})},
                                     12);
    const ui::Node root = PaperRoot(ui::ZStack({ui::Fill(ui::Shape::rectangle(), scheme == ui::ColorScheme::Dark
                                                                                     ? RGBA(30, 30, 30, 1)
                                                                                     : RGBA::white(1)),
                                                ui::VStack({ui::HStack(glyphs, 8), row2}, 10)}));
    // Each scheme has its own golden, so a change of ink in one cannot hide behind the other.
    kGoldens.expect(root, env, {280, 70}, scheme == ui::ColorScheme::Dark ? "glyphs-dark" : "glyphs-light");
  }
}

}  // namespace
}  // namespace glyph_test
}  // namespace tavilune::paper
