/*
 * Tests how marked text is split, coloured and measured, then the outlines of Pill. Most tests are
 * tables of cases run through one loop, with the case's name or input printed on failure. Heights
 * come from a fake measurer with fixed cluster widths, so line breaks can be worked out by hand.
 */
#include "paper/Theme/p_text.h"

#include <gtest/gtest.h>

#include "paper/Theme/pill.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"

namespace tavilune::paper {
namespace p_text_test {
namespace {

using ui::FontWeight;

ui::Environment lightEnv() { return {}; }

TEST(PText, RunsFromTheMarkers) {
  const Paper paper(ui::ColorScheme::Light);
  const RGBA soft = paper.softInk(), ink = paper.ink();
  // The odd cases pin down the marker rules: an unclosed marker runs to the end, "****" yields no
  // run at all, and a single asterisk is ordinary text.
  const struct {
    const char* string;
    std::vector<std::pair<std::string, RGBA>> runs;  // text, colour; bold runs are in ink
  } cases[] = {
      {"plain words", {{"plain words", soft}}},
      {"**Bold** then plain", {{"Bold", ink}, {" then plain", soft}}},
      {"open **and never closed", {{"open ", soft}, {"and never closed", ink}}},
      {"", {}},
      {"****", {}},
      {"one****two", {{"one", soft}, {"two", soft}}},
      {"a * b", {{"a * b", soft}}},
  };
  for (const auto& c : cases) {
    const PText text{c.string, 13, FontWeight::Regular, std::nullopt, PaperTone::secondary(), 0.1, FontWeight::Bold};
    const auto rich = text.rich(lightEnv());
    ASSERT_EQ(rich.runs.size(), c.runs.size()) << c.string;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(rich.runs[i].text, c.runs[i].first) << c.string;
      EXPECT_EQ(rich.runs[i].color, c.runs[i].second) << c.string;
      // The colour stands in for boldness in the table, which works only while ink and softInk
      // differ in the light scheme.
      EXPECT_EQ(rich.runs[i].weight, c.runs[i].second == ink ? FontWeight::Bold : FontWeight::Regular) << c.string;
      // Tracking is a fraction of the size: 0.1 × 13 = 1.3.
      EXPECT_DOUBLE_EQ(rich.runs[i].tracking, 1.3) << c.string;
      EXPECT_TRUE(rich.runs[i].tabularDigits) << c.string;
    }
  }
}

// The last three sizes are not in the table and take the rounded-up rule: 14 gives 17.08 and so
// 18, 20 gives 24.4 and so 25, 9 gives 10.98 and so 11.
TEST(PText, NaturalLines) {
  const std::pair<double, double> cases[] = {{10, 13}, {10.5, 13}, {11, 14}, {12, 15}, {12.5, 15}, {13, 16},
                                             {15, 19}, {17, 20},   {22, 26}, {14, 18}, {20, 25}, {9, 11}};
  for (const auto& [size, line] : cases) EXPECT_EQ(PText::naturalLine(size), line) << size;
}

// At size 13 a cluster is 6.5 wide, so a four-letter word takes 26 and two words with their space
// 58.5. A width of 40 therefore breaks the text into three lines, while 400 holds all 91 on one.
TEST(PText, LinesTakeTheirHeightWithHalfTheExtraAboveAndBelow) {
  ui::FakeTextMeasurer measurer;  // a cluster is half the size wide
  const struct {
    const char* name;
    std::optional<double> line;
    double width;  // offered
    double height;
  } cases[] = {
      {"natural line, one line", std::nullopt, 400, 16},
      {"20-point lines, one line", 20, 400, 20},
      {"20-point lines, three lines", 20, 40, 60},
      {"a line below the natural one adds nothing", 12, 400, 16},
  };
  for (const auto& c : cases) {
    const auto node = ui::view(PText{"aaaa bbbb cccc", 13, FontWeight::Regular, c.line, PaperTone::label(), 0,
                                     FontWeight::Semibold});
    EXPECT_DOUBLE_EQ(ui::sizeThatFits(node, lightEnv(), {c.width, std::nullopt}, measurer).height, c.height) << c.name;
  }
}

// Fine asks for a line of 14, which is also the natural line of size 11, so no padding is added.
TEST(Fine, IsSmallSecondaryPrintOnItsNaturalLine) {
  ui::FakeTextMeasurer measurer;
  const auto size = ui::sizeThatFits(ui::view(Fine{"small print"}), lightEnv(), {400, std::nullopt}, measurer);
  EXPECT_DOUBLE_EQ(size.height, 14);
}

TEST(Pill, Outlines) {
  const struct {
    const char* name;
    ui::Rect rect;
    double inset;
    ui::Rect bounds;  // null: empty
    bool circle;
  } cases[] = {
      {"a square is a circle", {0, 0, 20, 20}, 0, {0, 0, 20, 20}, true},
      {"40 × 20 is a capsule", {0, 0, 40, 20}, 0, {0, 0, 40, 20}, false},
      {"inset 1", {0, 0, 40, 20}, 1, {1, 1, 38, 18}, false},
      {"narrower than twice the inset", {0, 0, 1.5, 20}, 1, ui::Rect::null(), false},
      {"a hair wider than tall is still round", {0, 0, 20.005, 20}, 0, {0, 0, 20.005, 20}, true},
  };
  for (const auto& c : cases) {
    const ui::Path p = Pill(c.inset).path(c.rect);
    if (c.bounds.isNull()) {
      EXPECT_TRUE(p.isEmpty()) << c.name;
      continue;
    }
    const ui::Rect b = p.bounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-9) << c.name;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-9) << c.name;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-9) << c.name;
    // Compares whole paths, so the nearly square case must give exactly the ellipse of its bounds,
    // and the capsules must not.
    EXPECT_EQ(p == ui::Path::ellipse(c.bounds), c.circle) << c.name;
  }
  // The straight edges of the 40 × 20 capsule run between its end radii of 10.
  const ui::Path capsule = Pill().path({0, 0, 40, 20});
  // The outline runs clockwise from the top left: the top edge ends at (30, 0), elements 2 and 3
  // round the right end, and element 4 is the bottom edge back to x = 10.
  const auto& e = capsule.elements();
  EXPECT_EQ(e[0].points[0], (ui::Point{10, 0}));
  EXPECT_EQ(e[1].points[0], (ui::Point{30, 0}));
  EXPECT_EQ(e[3].points[2], (ui::Point{30, 20}));
  EXPECT_EQ(e[4].points[0], (ui::Point{10, 20}));
  // Insets add up.
  EXPECT_EQ(Pill(1).inset(2).path({0, 0, 40, 20}), Pill(3).path({0, 0, 40, 20}));
}

}  // namespace
}  // namespace p_text_test
}  // namespace tavilune::paper
