/*
 * Checks the page pieces by laying them out with a fake text measurer and reading what they draw
 * from a recording canvas, so colours, widths and positions compare as exact numbers without real
 * fonts. `drawn` is the common path: it sets the scheme, wraps the node in PaperRoot, lays it out
 * and records it. Sizes and screen reader elements are read from the layout without drawing. The
 * last test compares whole pictures with stored goldens.
 */
#include "paper/FirstLaunch/page_pieces.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace page_pieces_test {
namespace {

using Mode = StepMark::Mode;
using Op = ui::RecordingCanvas::Op;
using ui::RGBA;

const ui::testing::Goldens kGoldens("paper/FirstLaunch/goldens");

// The default size is the mark's own, so a mark fills the canvas and its bounds can be compared
// with the canvas's. The scheme has to be set before layout, which receives the environment.
ui::RecordingCanvas drawn(const ui::Node& n, ui::ColorScheme scheme, ui::Size size = {20, 20}) {
  ui::FakeTextMeasurer measurer;
  ui::Environment env;
  env.colorScheme = scheme;
  ui::RecordingCanvas rec;
  ui::draw(ui::layout(PaperRoot(n), env, size, measurer), rec);
  return rec;
}

TEST(StepMark, EachModeInEachScheme) {
  // Three modes in two schemes make six rows. An empty `ring` sends a row to the filled disc's
  // checks below.
  const struct {
    Mode mode;
    ui::ColorScheme scheme;
    std::optional<double> ring;  // the outline's width, none: a filled disc
    RGBA ink;                    // of the ring or the disc
    RGBA inside;                 // of the number or the check
  } cases[] = {
      {Mode::toCome, ui::ColorScheme::Light, 1, RGBA::black(0.26), RGBA::black(0.60)},
      {Mode::live, ui::ColorScheme::Light, 1.5, RGBA::black(0.85), RGBA::black(0.85)},
      {Mode::done, ui::ColorScheme::Light, std::nullopt, RGBA(28, 27, 25, 1), RGBA::white(1)},
      {Mode::toCome, ui::ColorScheme::Dark, 1, RGBA::white(0.25), RGBA::white(0.62)},
      {Mode::live, ui::ColorScheme::Dark, 1.5, RGBA::white(0.86), RGBA::white(0.86)},
      {Mode::done, ui::ColorScheme::Dark, std::nullopt, RGBA(244, 241, 232, 1), RGBA(28, 27, 25, 1)},
  };
  for (const auto& c : cases) {
    // The tens digit of a failure's trace is the mode: 0 to come, 1 live, 2 done. The last digit
    // is the scheme.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.scheme));
    const auto rec = drawn(ui::view(StepMark{3, c.mode}), c.scheme);
    const auto texts = rec.entries(Op::Text);
    const auto strokes = rec.entries(Op::Stroke);
    const auto fills = rec.entries(Op::Fill);
    if (c.ring) {
      // ASSERT leaves the test at once, so `strokes[0]` is never read from an empty list; the rows
      // after a failing one are then not run.
      ASSERT_EQ(strokes.size(), 1u);
      // The recorded bounds are those of the line's centre, so the ring's width is added back
      // below: 18.5 + 1.5 = 20 for a live mark.
      EXPECT_EQ(strokes[0].stroke.width, *c.ring);
      EXPECT_EQ(strokes[0].color, c.ink);
      // Inside the circle: the mark is 20 points across with its ring.
      EXPECT_NEAR(strokes[0].bounds.width + *c.ring, 20, 1e-9);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, "3");
      EXPECT_EQ(texts[0].attributed.runs[0].size, 11);
      EXPECT_EQ(texts[0].attributed.runs[0].color, c.inside);
    } else {
      EXPECT_TRUE(texts.empty());  // no number on a done mark
      // The disc comes first in the mark's stack, so it is the first fill. Its bounds have no
      // outline to add and span the full 20 points.
      ASSERT_FALSE(fills.empty());
      EXPECT_EQ(std::get<RGBA>(fills[0].paint), c.ink);
      EXPECT_EQ(fills[0].bounds, (ui::Rect{0, 0, 20, 20}));
      // Exactly one stroke also proves that a done mark has no ring.
      ASSERT_EQ(strokes.size(), 1u);  // the check
      EXPECT_EQ(strokes[0].color, c.inside);
    }
  }
}

TEST(StepMark, TwentyPointsAcrossAndHidden) {
  ui::FakeTextMeasurer measurer;
  for (Mode mode : {Mode::toCome, Mode::live, Mode::done}) {
    // Two digits and no proposed size show that the mark's frame, not its number, sets the 20
    // points.
    EXPECT_EQ(ui::sizeThatFits(ui::view(StepMark{12, mode}), {}, {}, measurer), (ui::Size{20, 20}));
    EXPECT_TRUE(ui::accessibilityTree(ui::layout(ui::view(StepMark{12, mode}), {}, {20, 20}, measurer)).empty());
  }
}

TEST(PagePieces, ColumnTitleAndLede) {
  ui::FakeTextMeasurer measurer;
  // The asterisks mark emphasis and must not reach the spoken label. Two elements are expected,
  // and only the title carries the header trait.
  const auto laid = ui::layout(StepBody({Headline("Allow **two** things"), Lede("It takes a minute.")}), {},
                               {470, 300}, measurer);
  const auto elements = ui::accessibilityTree(laid);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].label, "Allow two things");
  EXPECT_EQ(elements[0].traits, std::vector<std::string>{"header"});
  EXPECT_EQ(elements[1].traits, std::vector<std::string>{});

  // These texts have no emphasised words, so the first run stands for the whole string in the
  // checks below.
  const auto rec = drawn(StepBody({Headline("Title"), Lede("Line")}), ui::ColorScheme::Light, {470, 300});
  const auto texts = rec.entries(Op::Text);
  ASSERT_EQ(texts.size(), 2u);
  // The column stands at the page's top-left inset; the lede 5 points under the title's 27-point line.
  EXPECT_EQ(texts[0].bounds.minX(), 24);
  EXPECT_NEAR(texts[1].bounds.minX(), 24, 1e-9);
  const auto& title = texts[0].attributed.runs[0];
  EXPECT_EQ(title.size, 22);
  EXPECT_EQ(title.weight, ui::FontWeight::Bold);
  // Recorded tracking is in points, while Headline gives a share of the size; the product is
  // -0.396.
  EXPECT_NEAR(title.tracking, -0.018 * 22, 1e-9);
  EXPECT_EQ(texts[1].attributed.runs[0].size, 13);
  EXPECT_EQ(texts[1].attributed.runs[0].color, RGBA::black(0.60));
}

TEST(PagePiecesGolden, MarksUnderAHeadlineAndLede) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const bool dark = scheme == ui::ColorScheme::Dark;
    // One row holds all three modes, so each golden covers them together.
    const ui::Node marks = ui::HStack(
        {ui::view(StepMark{1, Mode::done}), ui::view(StepMark{2, Mode::live}), ui::view(StepMark{3, Mode::toCome})},
        12);
    // The inks are partly transparent, so the picture needs a ground in the scheme's colour for
    // them to come out as on a page.
    const ui::Node root = PaperRoot(ui::ZStack(
        {ui::Fill(ui::Shape::rectangle(), dark ? RGBA(30, 30, 30, 1) : RGBA::white(1)),
         StepBody({Headline("Two things to **allow**"), Lede("Tavilune asks for what it needs, one at a time."),
                   marks.padding({14, 0, 0, 0})})}));
    kGoldens.expect(root, env, {470, 150}, dark ? "page-pieces-dark" : "page-pieces-light");
  }
}

}  // namespace
}  // namespace page_pieces_test
}  // namespace tavilune::paper
