#include "app/Paper/settings_screen_ahead_texts.h"

#include <gtest/gtest.h>

#include "platform/virtual_clock.h"
#include "ui/fake_text_measurer.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {
namespace settings_screen_ahead_texts_test {
namespace {

// Counts what it measures and takes a millisecond of the clock for each.
struct SlowMeasurer final : ui::TextMeasurer {
  platform::VirtualClock& clock;
  ui::FakeTextMeasurer answers;
  mutable int advances = 0, metrics = 0, wraps = 0;
  mutable std::vector<std::string> wrapped;

  explicit SlowMeasurer(platform::VirtualClock& c) : clock(c) {}
  double advance(const ui::TextRun& run) const override {
    ++advances;
    clock.advance(std::chrono::milliseconds(1));
    return answers.advance(run);
  }
  ui::LineMetrics lineMetrics(double size, ui::FontWeight weight) const override {
    ++metrics;
    clock.advance(std::chrono::milliseconds(1));
    return answers.lineMetrics(size, weight);
  }
  ui::WrappedText wrap(const ui::AttributedText& text, double width, std::optional<int> limit) const override {
    ++wraps;
    wrapped.push_back(text.plain());
    clock.advance(std::chrono::milliseconds(1));
    return answers.wrap(text, width, limit);
  }
};

// What was asked is measured again a budget's worth at a time, in order,
// each call going on where the last stopped.
TEST(AheadTexts, MeasuresWhatWasAskedABudgetAtATime) {
  platform::VirtualClock clock;
  ui::FakeTextMeasurer answers;
  AheadTexts texts(answers, true);
  for (int i = 0; i < 6; ++i) (void)texts.advance(ui::TextRun("word " + std::to_string(i), 13));
  (void)texts.lineMetrics(13, ui::FontWeight::Regular);
  (void)texts.wrap(ui::TextRun("a longer line of words", 13), 40, 2);
  ASSERT_EQ(texts.size(), 8u);

  SlowMeasurer measurer(clock);
  const auto budget = std::chrono::milliseconds(3);
  int calls = 1;
  while (texts.measureSome(measurer, clock, budget)) ++calls;
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(measurer.advances, 6);
  EXPECT_EQ(measurer.metrics, 1);
  EXPECT_EQ(measurer.wraps, 1);
  EXPECT_FALSE(texts.measureSome(measurer, clock, budget));
  EXPECT_EQ(measurer.advances + measurer.metrics + measurer.wraps, 8);
}

// A wrap the measurer makes of pieces has its pieces measured first, each
// in a slice of its own, so the whole finds them kept; gathered again, a
// wrap measured is answered as the measurer answers it, and is not asked.
TEST(AheadTexts, MeasuresAWrapsPiecesFirstAndAnswersItAsMeasuredAfter) {
  platform::VirtualClock clock;
  ui::PangoTextMeasurer answers;
  AheadTexts texts(answers, true);
  const ui::AttributedText line(ui::TextRun("Open Tavilune at login", 13));
  const ui::WrappedText estimated = texts.wrap(line, 0, std::nullopt);
  EXPECT_EQ(texts.newWraps(), 1u);

  SlowMeasurer measurer(clock);
  int calls = 1;
  while (texts.measureSome(measurer, clock, std::chrono::milliseconds(1))) ++calls;
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(measurer.wrapped, (std::vector<std::string>{"Open", " Tavilune", " at", " login", "Open Tavilune at login"}));

  texts.askAgain();
  const ui::WrappedText again = texts.wrap(line, 0, std::nullopt);
  EXPECT_EQ(texts.size(), 0u);
  EXPECT_EQ(texts.newWraps(), 0u);
  EXPECT_EQ(estimated.lines.size(), 1u);
  EXPECT_EQ(again.lines.size(), answers.wrap(line, 0, std::nullopt).lines.size());
  EXPECT_GT(again.lines.size(), 1u);
}

// A wrap is not measured while gathering: its size comes from the one-line
// advance, full lines and what is left on the last, within the line limit.
TEST(AheadTexts, EstimatesAWrapFromTheOneLineAdvance) {
  ui::FakeTextMeasurer answers;  // 0.5 × 10 = 5 points a cluster
  struct Case {
    std::string text;
    double width;
    std::optional<int> limit;
    std::vector<double> lines;
  };
  const std::vector<Case> cases = {
      {"abcd", 50, std::nullopt, {20}},
      {"abcdefghijkl", 25, std::nullopt, {25, 25, 10}},
      {"abcdefghijkl", 25, 2, {25, 25}},
      {"abcdefghij", 25, std::nullopt, {25, 25}},
  };
  for (const auto& c : cases) {
    AheadTexts texts(answers, false);
    const ui::WrappedText wrapped = texts.wrap(ui::TextRun(c.text, 10), c.width, c.limit);
    ASSERT_EQ(wrapped.lines.size(), c.lines.size()) << c.text << " at " << c.width;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_DOUBLE_EQ(wrapped.lines[i].width, c.lines[i]) << c.text;
    EXPECT_DOUBLE_EQ(wrapped.height, 12.5 * static_cast<double>(c.lines.size())) << c.text;
    EXPECT_EQ(texts.size(), 0u);
  }
}

}  // namespace
}  // namespace settings_screen_ahead_texts_test
}  // namespace tavilune::app
