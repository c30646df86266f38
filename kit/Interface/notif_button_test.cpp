#include "kit/Interface/notif_button.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/Interface/notif_layout.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace notif_button_test {
namespace {

using Op = ui::RecordingCanvas::Op;

// The fills of one colour, by their bounds.
std::vector<ui::Rect> filled(const ui::RecordingCanvas& canvas, const ui::RGBA& color) {
  std::vector<ui::Rect> out;
  for (const auto& e : canvas.entries(Op::Fill))
    if (const auto* c = std::get_if<ui::RGBA>(&e.paint); c && *c == color) out.push_back(e.bounds);
  return out;
}

// The button as the bar draws it: in the frame the bar's layout gives it,
// with the key cap's width that layout measured.
TEST(NotifButton, WithAKeyATitleAndACapAtTheTrailingEndElseACapsuleFillingItsFrame) {
  const PileMetrics metrics = PileMetrics::standard();
  const Tokens& tokens = Tokens::light();
  const ui::FakeTextMeasurer measurer;  // 0.5 of the size a character, plus the tracking
  const struct Case {
    const char* name;
    std::optional<std::string> key;
    ui::Size frame;
    double capWidth;  // 0: no cap
    ui::Rect capsule;  // empty: no capsule
  } cases[] = {
      // Three characters of 6.24 each, 18.72 rounded up to 19.
      {"a chord", "⌥⌘↩", {200, 28}, 35, {}},
      {"an empty key still has a cap", "", {200, 28}, 16, {}},
      // "Y" at 12 points with 0.24 of tracking is 6.24 wide, rounded up to 7.
      {"one letter", "Y", {200, 28}, 23, {}},
      {"no key", std::nullopt, {120, 28}, 0, {0, 0, 120, 28}},
      {"no key, narrower than its title", std::nullopt, {20, 28}, 0, {0, 0, 20, 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double capWidth = c.key ? NotifLayout::keyCapWidth(*c.key, metrics, measurer) : 16;
    ui::RecordingCanvas canvas;
    ui::draw(ui::layout(ui::view(NotifButton("Paste all", c.key, metrics, capWidth)), {}, c.frame, measurer), canvas);
    const auto texts = canvas.entries(Op::Text);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const auto& e) { return e.text == "Paste all"; });
    ASSERT_NE(title, texts.end());
    // A text is recorded at its origin: placed at its natural width, it
    // ends 7 points before the cap, or is centred on the capsule.
    const double titleWidth = 9 * 0.5 * metrics.type.value;
    const double titleRight = title->bounds.x + titleWidth;

    const auto caps = filled(canvas, tokens.hollow.lip);
    const auto capsules = filled(canvas, tokens.hoverTint);
    if (c.key) {
      EXPECT_DOUBLE_EQ(capWidth, c.capWidth);
      ASSERT_EQ(caps.size(), 1u);
      EXPECT_TRUE(capsules.empty()) << "no capsule behind a button with a key";
      EXPECT_DOUBLE_EQ(caps[0].width, c.capWidth);
      EXPECT_DOUBLE_EQ(caps[0].height, 24);
      EXPECT_NEAR(caps[0].maxX(), c.frame.width, 1e-6) << "pushed to the trailing end";
      EXPECT_NEAR(caps[0].minX() - titleRight, 7, 1e-6);
    } else {
      EXPECT_TRUE(caps.empty());
      ASSERT_EQ(capsules.size(), 1u);
      EXPECT_EQ(capsules[0], c.capsule);
      EXPECT_NEAR(title->bounds.x + titleWidth / 2, c.frame.width / 2, 1e-6) << "centred, even when wider than the frame";
    }
  }
}

}  // namespace
}  // namespace notif_button_test
}  // namespace tavilune::kit
