// The capture marks: each value's outline standing out of its frame, its
// number cap at its left while there are at most 40 marks, the lasso and the
// reading corners only when given, and nothing a press or a screen reader stops at.
#include "kit/Capture/capture_marks_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/Destination/form_tokens.h"
#include "ui/accessibility.h"
#include "ui/control.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace capture_marks_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;
using Entries = std::vector<ui::RecordingCanvas::Entry>;

// Large enough for every frame used below: the 41st mark of column() ends at y 637.
const ui::Size kRoom{900, 700};

// Runs the real layout and drawing with a fake text measurer and returns what was recorded, so the
// tests check drawn shapes and not the node tree.
ui::RecordingCanvas drawn(const CaptureMarksView& marks, ui::ColorScheme scheme = ui::ColorScheme::Light) {
  ui::FakeTextMeasurer measurer;
  ui::Environment env;
  env.colorScheme = scheme;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(marks), env, kRoom, measurer), canvas);
  return canvas;
}

std::vector<CaptureMark> column(int count) {
  std::vector<CaptureMark> marks;
  for (int n = 1; n <= count; ++n) {
    // Marks are 15 points apart and 12 high: the first spans y 25 to 37. Numbers start at 1, as in
    // a marked list.
    marks.push_back({.id = "v" + std::to_string(n), .frame = {100, 10.0 + 15 * n, 120, 12}, .number = n});
  }
  return marks;
}

// Tells the strokes apart by their exact colour, so the halo and the border can be counted
// separately.
Entries strokesOf(const ui::RecordingCanvas& canvas, const ui::RGBA& color) {
  Entries out;
  for (const auto& e : canvas.entries(Op::Stroke)) {
    if (e.color == color) out.push_back(e);
  }
  return out;
}

TEST(CaptureMarksView, NothingGivenDrawsNothing) {
  EXPECT_TRUE(drawn(CaptureMarksView{}).entries().empty());
}

// The halo 1 point outside the outline, the border inside it; the outline
// 8 points beyond the value on each side and 4 above and below.
TEST(CaptureMarksView, AnOutlineStandsOutOfItsValueInTheSchemesColours) {
  // Grown by 8 points at the sides and 4 above and below, this value gives an outline of 192, 96,
  // 136 by 28; the bounds expected below follow from it.
  const ui::Rect value{200, 100, 120, 20};
  for (const ui::ColorScheme scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    SCOPED_TRACE(scheme == ui::ColorScheme::Dark ? "dark" : "light");
    const FormTokens& palette = FormTokens::resolve(scheme);
    const ui::RecordingCanvas canvas =
        drawn(CaptureMarksView{.marks = {{.id = "a", .frame = value, .number = 1}}}, scheme);
    const Entries halo = strokesOf(canvas, palette.cornerHalo);
    const Entries border = strokesOf(canvas, palette.corner);
    ASSERT_EQ(halo.size(), 1u);
    // Not held to one stroke, because the outline is then picked out by its line width among the
    // strokes of this colour.
    ASSERT_FALSE(border.empty());
    // One point out from the outline on every side: 191, 95, 138 by 30.
    EXPECT_EQ(halo[0].bounds, (ui::Rect{191, 95, 138, 30}));
    EXPECT_DOUBLE_EQ(halo[0].stroke.width, 1);
    const auto outline = std::ranges::find_if(border, [](const auto& e) { return e.stroke.width == 1.5; });
    ASSERT_NE(outline, border.end());
    // A border drawn inside its shape runs half its width in, here 0.75 points: 192 becomes
    // 192.75, and the width 136 loses 1.5 to give 134.5.
    EXPECT_EQ(outline->bounds, (ui::Rect{192.75, 96.75, 134.5, 26.5}));
  }
}

// The cap ends 10 points left of the outline, centred on the value's height;
// near the display's left edge it is cut off, never moved in.
TEST(CaptureMarksView, TheCapSitsLeftOfTheOutlineAndIsNeverClamped) {
  struct Case {
    const char* name;
    ui::Rect value;
  };
  // In the second case the cap must begin at x -20, outside the room; a cap moved in to fit would
  // fail the check on its left side.
  const Case cases[] = {{"inside", {200, 100, 120, 20}}, {"20 points from the left edge", {20, 300, 80, 14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::RecordingCanvas canvas = drawn(CaptureMarksView{.marks = {{.id = "a", .frame = c.value, .number = 7}}});
    const Entries texts = canvas.entries(Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "7");
    // The cap's bounds are the union of all fills. This holds because no lasso is given, whose
    // wash would be a fill too. The null rectangle marks that nothing has been joined yet.
    ui::Rect cap = ui::Rect::null();
    for (const auto& e : canvas.entries(Op::Fill)) cap = cap.isNull() ? e.bounds : cap.unionWith(e.bounds);
    // Of these 40 points, 8 are the outline's reach, 10 the gap and 22 the cap itself; without the
    // cap's width, 18 remain for its right side.
    EXPECT_NEAR(cap.minX(), c.value.minX() - 40, 0.01);
    EXPECT_NEAR(cap.maxX(), c.value.minX() - 18, 0.01);
    EXPECT_NEAR(cap.midY(), c.value.midY(), 1.5);
  }
}

TEST(CaptureMarksView, FortyMarksShowTheirCapsAndFortyOneOnlyOutlines) {
  const FormTokens& palette = FormTokens::resolve(ui::ColorScheme::Light);
  const ui::RecordingCanvas forty = drawn(CaptureMarksView{.marks = column(40)});
  const ui::RecordingCanvas fortyOne = drawn(CaptureMarksView{.marks = column(41)});
  // With no other text on the overlay, each text entry is one cap's number.
  EXPECT_EQ(forty.entries(Op::Text).size(), 40u);
  EXPECT_EQ(forty.entries(Op::Text).back().text, "40");
  EXPECT_TRUE(fortyOne.entries(Op::Text).empty());
  // Each outline strokes its halo once, so the halos count the marks even when no cap is drawn.
  EXPECT_EQ(strokesOf(fortyOne, palette.cornerHalo).size(), 41u);
}

TEST(CaptureMarksView, TheLassoAndTheCornersShowOnlyWhenGiven) {
  const FormTokens& palette = FormTokens::resolve(ui::ColorScheme::Light);
  const ui::Rect window{50, 50, 600, 400};
  // Given without a corner, so no stroke in the corner colour is expected from the lasso.
  const RectangleLasso lasso{.area = window, .rectangle = ui::Rect{100, 100, 200, 80}};
  const ui::RecordingCanvas lassoOnly = drawn(CaptureMarksView{.lasso = lasso});
  const ui::RecordingCanvas cornersOnly = drawn(CaptureMarksView{.reading = window});
  // The wash around the rectangle is recognised by its dim paint, which the reading corners must
  // not use.
  const auto washes = [&](const ui::RecordingCanvas& c) {
    return std::ranges::count_if(c.entries(Op::Fill), [&](const auto& e) { return e.paint == ui::Paint(palette.dim); });
  };
  EXPECT_EQ(washes(lassoOnly), 1);
  EXPECT_TRUE(strokesOf(lassoOnly, palette.corner).empty());
  EXPECT_EQ(washes(cornersOnly), 0);
  EXPECT_FALSE(strokesOf(cornersOnly, palette.corner).empty());
}

TEST(CaptureMarksView, NoPressAndNoScreenReaderStopsAtTheMarks) {
  ui::FakeTextMeasurer measurer;
  // The reading corners are included, so the empty accessibility tree below covers them as well as
  // the marks.
  const CaptureMarksView marks{.marks = column(3), .reading = ui::Rect{50, 0, 500, 300}};
  const auto tree = ui::layout(ui::view(marks), {}, kRoom, measurer);
  EXPECT_TRUE(ui::accessibilityTree(tree).empty());
  // The point lies inside the first mark, which spans x 100 to 220 and y 25 to 37, so a null
  // result shows that the mark itself takes no press.
  EXPECT_EQ(ui::hitTest(tree, {110, 31}), nullptr);
}

}  // namespace
}  // namespace capture_marks_view_test
}  // namespace tavilune::kit
