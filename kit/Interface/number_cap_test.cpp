// The numbered cap: its number's size, shrinking for long numbers, and its
// colours by scheme.
#include "kit/Interface/number_cap.h"

#include <gtest/gtest.h>

#include "kit/Interface/tokens.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "kit/Interface/testing/scheme_goldens.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace number_cap_test {
namespace {

using Op = ui::RecordingCanvas::Op;
const ui::testing::Goldens kGoldens("kit/Interface/goldens");

// The scheme must be in the environment before layout, because the cap picks its colours from
// there when its body is built.
ui::RecordingCanvas record(const NumberCap& cap, ui::ColorScheme scheme = ui::ColorScheme::Light) {
  const ui::FakeTextMeasurer measurer;  // 5.5 points a digit at 11 points
  ui::Environment env;
  env.colorScheme = scheme;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(cap), env, {cap.size, cap.size}, measurer), canvas);
  return canvas;
}

TEST(NumberCap, TheNumberIsWrittenAtItsSizeAndShrinksToFitTheFace) {
  // The face of a 20-point cap is 19 points wide.
  struct Case {
    int64_t number;
    double size;
    double drawnAt;
    bool cut;
  };
  // The type is 0.55 of the side, so 20 gives 11 and 30 gives 16.5. Four digits shrink by 19/22 to
  // 9.5 points. Six would need 19/33, about 0.58, which is under the least scale of 0.6, so they
  // stop at 6.6 and are cut.
  const Case cases[] = {
      {7, 20, 11, false},
      {123, 20, 11, false},             // 16.5 wide: fits
      {1234, 20, 11 * 19.0 / 22, false},  // 22 wide: shrinks to 19
      {123456, 20, 11 * 0.6, true},     // 33 wide: no smaller than 60 %, then cut
      {-5, 30, 16.5, false},
  };
  for (const Case& c : cases) {
    const auto canvas = record(NumberCap{c.number, c.size});
    const auto texts = canvas.entries(Op::Text);
    ASSERT_EQ(texts.size(), 1u) << c.number;
    EXPECT_EQ(texts[0].text, std::to_string(c.number));
    const ui::TextRun& run = texts[0].attributed.runs.at(0);
    EXPECT_NEAR(run.size, c.drawnAt, 1e-9) << c.number;
    EXPECT_EQ(run.weight, ui::FontWeight::Semibold);
    EXPECT_TRUE(run.tabularDigits);
    // A recorded width marks text that was cut; a number that fits, or fits after shrinking, is
    // drawn without one.
    EXPECT_EQ(texts[0].width.has_value(), c.cut) << c.number;
  }
}

TEST(NumberCap, TakesTheCapColoursOfItsSchemeAndIsNotSpoken) {
  for (auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    const bool dark = scheme == ui::ColorScheme::Dark;
    const Tokens& t = dark ? Tokens::dark() : Tokens::light();
    EXPECT_EQ(record(NumberCap{3, 20}, scheme).entries(Op::Text).at(0).attributed.runs.at(0).color, t.cap.sign);
    // The body places the cap as a finished picture, so that picture's drawing is replayed on a
    // second canvas to look at its fills.
    const ui::Image plain = NumberCap::plain(20, dark, PileMetrics::standard().cap);
    ASSERT_NE(plain.drawing(), nullptr);
    ui::RecordingCanvas canvas;
    (*plain.drawing())(canvas);
    bool skirt = false, face = false;
    for (const auto& f : canvas.entries(Op::Fill)) {
      skirt = skirt || f.paint == ui::Paint{t.cap.skirt};
      face = face || f.paint == ui::Paint{t.cap.face};
    }
    EXPECT_TRUE(skirt && face);
  }
  const ui::FakeTextMeasurer measurer;
  // The number is hidden along with the cap, so the tree is empty, not just unlabelled.
  EXPECT_TRUE(ui::accessibilityTree(ui::layout(ui::view(NumberCap{3, 20}), {}, {20, 20}, measurer)).empty());
}

TEST(NumberCap, CapsOfOneSizeAndSchemeShareOnePicture) {
  const auto& metrics = PileMetrics::standard().cap;
  // The second call finds the first one's picture in the cache. Scheme and size are both part of
  // the key, so changing either gives another picture.
  EXPECT_EQ(NumberCap::plain(20, false, metrics), NumberCap::plain(20, false, metrics));
  EXPECT_NE(NumberCap::plain(20, false, metrics), NumberCap::plain(20, true, metrics));
  EXPECT_NE(NumberCap::plain(20, false, metrics), NumberCap::plain(32, false, metrics));
}

TEST(NumberCapGolden, NormalAndShrunk) {
  // The builder ignores the scheme flag because the caps read the scheme from the environment. The
  // row is 92 points of caps and three gaps of 8, 116 in all, which leaves 7 at each side of 130.
  kit::testing::expectInBothSchemes(
      kGoldens,
      [](bool) {
        return ui::HStack({ui::view(NumberCap{7, 20}), ui::view(NumberCap{42, 20}), ui::view(NumberCap{1234, 20}),
                           ui::view(NumberCap{7, 32})},
                          8);
      },
      {130, 44}, "number-caps");
}

}  // namespace
}  // namespace number_cap_test
}  // namespace tavilune::kit
