// The tag at a record row's end: its colour, weight and glyph by state, and
// the room it takes.
#include "kit/Interface/record_tail.h"

#include <gtest/gtest.h>

#include "kit/Interface/testing/scheme_goldens.h"
#include "ui/testing/golden.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace record_tail_test {
namespace {

using Op = ui::RecordingCanvas::Op;
using S = RecordState;
const ui::testing::Goldens kGoldens("kit/Interface/goldens");

// Draws the tag into a canvas that records its operations, so that a test can read colour, weight
// and size from them. The state test compares with the light tokens, so it relies on the default
// environment not being dark.
ui::RecordingCanvas record(const RecordTail& tail) {
  const ui::FakeTextMeasurer measurer;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(tail), ui::Environment{}, {120, 20}, measurer), canvas);
  return canvas;
}

TEST(RecordTail, ItsRoomIsTheWordsRoundedUpWithAirAndTheGlyph) {
  const ui::FakeTextMeasurer fake(0.51);  // 6.12 points a character at 12 points
  struct Case {
    std::string words;
    std::optional<S> state;
    double width;
  };
  // Each width is spelled as words + air + glyph. "Sent" is 4 × 6.12 = 24.48, rounded up to 25;
  // "To redo" is 7 × 6.12 = 42.84, so 43. Empty words still take the air, and the glyph's room
  // hangs on the state alone.
  const Case cases[] = {
      {"Sent", S::done, 25 + 10 + 18},
      {"To redo", S::toRedo, 43 + 10 + 18},
      {"Skipped", S::skipped, 43 + 10},
      {"Email", std::nullopt, 31 + 10},
      {"", std::nullopt, 10},
      {"", S::done, 28},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecordTail::width(fake, c.words, c.state, PileMetrics::standard()), c.width) << c.words;
}

TEST(RecordTail, TheStateChoosesColourWeightAndGlyph) {
  const Tokens& t = Tokens::light();
  struct Case {
    std::optional<S> state;
    RGBA color;
    ui::FontWeight weight;
    std::size_t glyphs;
  };
  const Case cases[] = {
      {S::toRedo, t.label, ui::FontWeight::Medium, 1},
      {S::done, t.done, ui::FontWeight::Regular, 1},
      {S::skipped, t.label2, ui::FontWeight::Regular, 0},
      {std::nullopt, t.label2, ui::FontWeight::Regular, 0},
  };
  for (const Case& c : cases) {
    const auto canvas = record(RecordTail{"w", c.state});
    const auto texts = canvas.entries(Op::Text);
    // Stops the test here when the count is off, since the lines below read texts[0].
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, c.color);
    EXPECT_EQ(texts[0].attributed.runs.at(0).weight, c.weight);
    EXPECT_EQ(texts[0].attributed.runs.at(0).size, PileMetrics::standard().type.action);
    // A glyph may be recorded as an image or as strokes, so only its presence is compared:
    // `glyphs` serves as a yes or no.
    EXPECT_EQ(canvas.entries(Op::Image).size() + canvas.entries(Op::Stroke).size() > 0,
              c.glyphs > 0);
  }
}

// The tag reads its colours from the environment, so the callback ignores its argument.
TEST(RecordTailGolden, ToRedoAndSent) {
  kit::testing::expectInBothSchemes(
      kGoldens,
      [](bool) {
        return ui::HStack({ui::view(RecordTail{"To redo", S::toRedo}), ui::view(RecordTail{"Sent", S::done})}, 16);
      },
      {170, 28}, "record-tails");
}

}  // namespace
}  // namespace record_tail_test
}  // namespace tavilune::kit
