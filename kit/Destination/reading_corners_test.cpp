// The brackets around the window being read.
#include "kit/Destination/reading_corners.h"

#include <gtest/gtest.h>

#include "kit/Destination/form_tokens.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

using Op = ui::RecordingCanvas::Op;

// The window's 100 less 7 outward gives 93, and its width of 400 plus 7 on both sides gives 414.
// The arm of 36 then starts at 93 + 36 = 129.
TEST(ReadingCorners, EachBracketRunsStraightBendsAndRunsOn) {
  const ReadingCorners corners({100, 100, 400, 300}, FormMetrics::spec());
  const ui::Path path = corners.path({0, 0});
  EXPECT_EQ(path.bounds(), (ui::Rect{93, 93, 414, 314}));
  const auto& e = path.elements();
  // The path opens with the top left bracket: a move, the line up to the bend, the curve, whose
  // third point is its end, and the line to the arm's end.
  ASSERT_GE(e.size(), 4u);
  EXPECT_EQ(e[0].points[0], (ui::Point{93, 129}));
  EXPECT_NEAR(e[1].points[0].y, 126, 1e-9);  // 3 points straight, then the bend of 33
  EXPECT_NEAR(e[2].points[2].x, 126, 1e-9);
  EXPECT_NEAR(e[2].points[2].y, 93, 1e-9);
  EXPECT_EQ(e[3].points[0], (ui::Point{129, 93}));
}

TEST(ReadingCorners, ARadiusLargerThanTheArmMakesPureQuarterCircles) {
  FormMetrics metrics = FormMetrics::spec();
  // More than the arm of 36, so bracket() bends with 36 and the curve ends at 93 + 36 = 129.
  metrics.cornerRadius = 50;
  const ui::Path path = ReadingCorners({100, 100, 400, 300}, metrics).path({0, 0});
  const auto& e = path.elements();
  // The line before the bend is still an element, of no length, so the curve keeps index 2.
  EXPECT_EQ(e[1].points[0], e[0].points[0]);  // no straight piece before the bend
  EXPECT_NEAR(e[2].points[2].x, 129, 1e-9);
}

TEST(ReadingCorners, TheHaloLiesUnderTheLineInTheSchemesColoursAndNothingIsSpoken) {
  // Both schemes run, so a colour fixed to one of them would fail.
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::FakeTextMeasurer measurer;
    ui::Environment env;
    env.colorScheme = scheme;
    const auto tree =
        ui::layout(ui::view(ReadingCorners({100, 100, 400, 300}, FormMetrics::spec())), env, {800, 600}, measurer);
    ui::RecordingCanvas canvas;
    ui::draw(tree, canvas);
    const auto strokes = canvas.entries(Op::Stroke);
    // Four halos, each blurred in a layer of its own, under the four lines.
    ASSERT_EQ(strokes.size(), 8u);
    EXPECT_EQ(canvas.entries(Op::BeginLayer).size(), 4u);
    // Strokes are recorded in drawing order: 0 to 3 are the halos, 2 points wider than the line,
    // and 4 to 7 are the lines.
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(strokes[i].color, FormTokens::resolve(scheme).cornerHalo);
      EXPECT_DOUBLE_EQ(strokes[i].stroke.width, 4);
      EXPECT_EQ(strokes[i + 4].color, FormTokens::resolve(scheme).corner);
      EXPECT_DOUBLE_EQ(strokes[i + 4].stroke.width, 2);
      EXPECT_EQ(strokes[i + 4].stroke.cap, ui::LineCap::Round);
    }
    EXPECT_TRUE(ui::accessibilityTree(tree).empty());
  }
}

}  // namespace
}  // namespace tavilune::kit
