// The lasso's outline radius, its wash and its crosshair.
#include "kit/Destination/lasso_view.h"

#include <gtest/gtest.h>

#include "kit/Destination/form_tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

using Op = ui::RecordingCanvas::Op;

// Lays the view out in 800 by 600 and records the drawing. The view fills that room from the top
// left, so recorded bounds can be compared directly with the lasso's coordinates.
ui::RecordingCanvas drawn(const RectangleLasso& lasso, ui::ColorScheme scheme = ui::ColorScheme::Light) {
  ui::FakeTextMeasurer measurer;
  ui::RecordingCanvas canvas;
  ui::Environment env;
  env.colorScheme = scheme;
  ui::draw(ui::layout(ui::view(LassoView(lasso, FormMetrics::spec())), env, {800, 600}, measurer), canvas);
  return canvas;
}

// The 100 by 6 rectangle is limited by its height, to 3; for 40 by 50 half the shorter side would
// be 20, and the metrics' limit of 10 applies.
TEST(LassoView, TheOutlinesRadiusIsHalfTheShorterSideAtMost) {
  const LassoView lasso({}, FormMetrics::spec());
  EXPECT_DOUBLE_EQ(lasso.radius({0, 0, 100, 6}), 3);
  EXPECT_DOUBLE_EQ(lasso.radius({0, 0, 40, 50}), 10);
}

TEST(LassoView, TheAreaIsWashedAroundTheRectangleCutAtItsEdge) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    // The rectangle sticks out of the area on the right.
    const auto canvas = drawn({{100, 100, 400, 300}, ui::Rect{300, 150, 300, 100}, std::nullopt}, scheme);
    const auto fills = canvas.entries(Op::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rule, ui::FillRule::EvenOdd);
    EXPECT_EQ(std::get<ui::RGBA>(fills[0].paint), FormTokens::resolve(scheme).dim);
    // The area ends at x = 500 and the rectangle at 600. The fill's bounds stay those of the area,
    // which shows the hole was clipped.
    EXPECT_EQ(fills[0].bounds, (ui::Rect{100, 100, 400, 300}));
    // The outline follows the whole rectangle, past the area.
    const auto strokes = canvas.entries(Op::Stroke);
    ASSERT_EQ(strokes.size(), 2u);
    // The thin line runs half a hairline outside the rectangle's right edge: 600 + 0.25. It is
    // recorded first, before the light line.
    EXPECT_NEAR(strokes[0].bounds.maxX(), 600.25, 1e-9);
    EXPECT_EQ(strokes[0].color, FormTokens::resolve(scheme).lassoOut);
    EXPECT_EQ(strokes[1].color, FormTokens::resolve(scheme).lassoLine);
  }
}

TEST(LassoView, WithoutARectangleOnlyTheCrosshairShows) {
  const auto canvas = drawn({{100, 100, 400, 300}, std::nullopt, ui::Point{200, 150}});
  EXPECT_TRUE(canvas.entries(Op::Fill).empty());
  const auto strokes = canvas.entries(Op::Stroke);
  ASSERT_EQ(strokes.size(), 2u);
  // Centered on (200, 150) with a size of 22: 200 - 11 = 189 and 150 - 11 = 139.
  EXPECT_EQ(strokes[0].bounds, (ui::Rect{189, 139, 22, 22}));
  EXPECT_DOUBLE_EQ(strokes[0].stroke.width, 3);
  EXPECT_DOUBLE_EQ(strokes[1].stroke.width, 1.25);
  // An area alone draws nothing, not even the wash, which waits for a rectangle.
  EXPECT_TRUE(drawn({{100, 100, 400, 300}, std::nullopt, std::nullopt}).entries().empty());
}

}  // namespace
}  // namespace tavilune::kit
