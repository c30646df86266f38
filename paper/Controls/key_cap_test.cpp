/*
 * Checks the three drawn keys by their measurements, their recorded drawing and what is read
 * aloud. Most tests lay a key out with a fake measurer whose clusters are half the font size wide,
 * so the expected widths can be worked out by hand. Colours pick single strokes out of the
 * recording. The last test compares all the keys, in both schemes, with stored pictures.
 */
#include "paper/Controls/key_cap.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace key_cap_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Controls/goldens");
using Op = ui::RecordingCanvas::Op;

// The glyph's side is 0.6 of the cap's, rounded to a whole point, and the line width follows the
// rounded side. For 17.5 that is 10.5, which rounds up to 11, and 1.6 + (11 − 16) × 0.05 = 1.35.
// Radius and lip are not rounded.
TEST(KindCap, GeometryBySide) {
  const struct {
    double side, radius, lip, glyph, line;
  } cases[] = {
      {16, 4.32, 1.6, 10, 1.3}, {17.5, 4.725, 1.75, 11, 1.35}, {20, 5.4, 2, 12, 1.4}, {28, 7.56, 2.8, 17, 1.65}};
  for (const auto& c : cases) {
    const auto g = KindCap::geometry(c.side);
    EXPECT_NEAR(g.radius, c.radius, 1e-9) << c.side;
    EXPECT_NEAR(g.lip, c.lip, 1e-9) << c.side;
    EXPECT_EQ(g.glyphSide, c.glyph) << c.side;
    EXPECT_NEAR(g.lineWidth, c.line, 1e-9) << c.side;
  }
}

TEST(KindCap, GlyphLinesAndBox) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  const auto tree = ui::layout(ui::view(KindCap{Glyph::check, 20}), {}, {20, 20}, m);
  ui::draw(tree, c);
  bool found = false;
  for (const auto& s : c.entries(Op::Stroke))
    if (s.color == RGBA(28, 27, 25, 0.88)) {
      EXPECT_NEAR(s.stroke.width, 1.4, 1e-9);
      EXPECT_EQ(s.stroke.cap, ui::LineCap::Butt);
      found = true;
    }
  EXPECT_TRUE(found);
  // Offered 100 × 100, the cap keeps to its own side.
  EXPECT_EQ(ui::sizeThatFits(ui::view(KindCap{Glyph::check, 20}), {}, {100, 100}, m), (ui::Size{20, 20}));
}

TEST(ArmedKey, FixedSizeWhateverTheLegendAndTheSameInk) {
  ui::FakeTextMeasurer m;
  // The size comes from constants, so a long legend cannot widen the key.
  EXPECT_EQ(ui::sizeThatFits(ui::view(ArmedKey{"a very long legend"}), {}, {300, 100}, m), (ui::Size{42, 28}));
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.set<PaperKey>(Paper(scheme));
    ui::RecordingCanvas c;
    ui::draw(ui::layout(ui::view(ArmedKey{"⌘V"}), env, {42, 28}, m), c);
    // The face changes with the scheme but its ink does not, hence one expected colour for both.
    EXPECT_EQ(*c.entries(Op::Text).at(0).attributed.runs[0].color, RGBA(28, 27, 25, 1));
    EXPECT_DOUBLE_EQ(c.entries(Op::Text).at(0).attributed.runs[0].tracking, 0.26);
  }
}

// The natural width is the number of clusters times half the font size plus the tracking, with 6
// of padding on each side. Five clusters at size 12 give 5 × 6 + 12 = 42, and the key keeps 42
// even when offered 10. The minimum replaces a smaller width, and only a stretched key takes all
// it is offered.
TEST(HollowKey, WidthFollowsLegendMinimumAndStretch) {
  ui::FakeTextMeasurer m;  // a cluster is half the font size wide
  const struct {
    const char* name;
    HollowKey key;
    double offered, width;
  } cases[] = {
      {"minimum wins", {"⌘K", 22, 60, 12, 0, true, false}, 300, 60},
      {"long legend plus 12", {"⌃⌥⇧⌘K", 22, 20, 12, 0, true, false}, 300, 5 * 6 + 12},
      {"never cut", {"⌃⌥⇧⌘K", 22, 20, 12, 0, true, false}, 10, 5 * 6 + 12},
      {"stretched", {"K", 22, 20, 12, 0, true, true}, 300, 300},
      {"tracking is a fraction of the size", {"AB", 22, 0, 12, 0.05, true, false}, 300, 2 * (6 + 0.6) + 12},
  };
  for (const auto& c : cases) {
    const auto s = ui::sizeThatFits(ui::view(c.key), {}, {c.offered, 100}, m);
    EXPECT_NEAR(s.width, c.width, 1e-9) << c.name;
    EXPECT_EQ(s.height, 22) << c.name;
  }
}

TEST(HollowKey, OutlineInsideAndLipLineAboveTheBottom) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(ui::view(HollowKey{"K", 22, 40, 12, 0, true, false}), {}, {40, 22}, m), c);
  const auto strokes = c.entries(Op::Stroke);
  // The lip line is filled, not stroked, so the outline is the sole stroke.
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_NEAR(strokes[0].bounds.minY(), 0.5, 1e-9);
  EXPECT_NEAR(strokes[0].bounds.maxY(), 21.5, 1e-9);
  EXPECT_EQ(strokes[0].color, RGBA::black(0.42));
  // The legend sits centred over the face, the top 19.5 points.
  const auto text = c.entries(Op::Text).at(0);
  // The face is 22 − 2.5 = 19.5 high and the line of text 15, which leaves 2.25 above it.
  EXPECT_NEAR(text.bounds.minY(), (19.5 - 15) / 2, 1e-9);
}

// Three keys give one element: the armed key and the cap are hidden from assistive software, and
// the hollow key replaces its symbols with words, modifiers first.
TEST(KeyCaps, WhatVoiceOverReads) {
  ui::FakeTextMeasurer m;
  const auto tree = ui::layout(ui::HStack({ui::view(HollowKey{"⌥⇧⌘F", 22, 0, 12, 0, true, false}),
                                           ui::view(ArmedKey{"⌘V"}), ui::view(KindCap{Glyph::email, 22})}),
                               {}, {300, 40}, m);
  const auto elements = ui::accessibilityTree(tree);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].label, "Option Shift Command F");
}

TEST(KeyCapsGolden, HollowArmedAndKindCaps) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    // The sizes of the caps are those of the geometry table, so the half-point rounding at 17.5 is
    // seen in the picture as well.
    const ui::Node row = ui::VStack(
        {ui::HStack({ui::view(HollowKey{"⌥⇧⌘F", 22, 0, 12, 0.06, true, false}),
                     ui::view(HollowKey{"Space", 22, 60, 12, 0, false, false}),
                     ui::view(HollowKey{"⌘V", 28, 44, 15, 0, true, false})},
                    10),
         ui::HStack({ui::view(ArmedKey{"⌘V"}), ui::view(KindCap{Glyph::email, 16}), ui::view(KindCap{Glyph::textTool, 17.5}),
                     ui::view(KindCap{Glyph::check, 20}), ui::view(KindCap{Glyph::play, 28})},
                    10)},
        12);
    const ui::Node root = PaperRoot(row.frame(300, 100).background(ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    kGoldens.expect(root, env, {300, 100}, scheme == ui::ColorScheme::Dark ? "key-caps-dark" : "key-caps-light");
  }
}

}  // namespace
}  // namespace key_cap_test
}  // namespace tavilune::paper
