/*
 * Holds the pile's shared measurements to exact numbers and checks the small calculations built on
 * them: equality of records, the list of values by place, the pressed key, the bar's width and the
 * sign inside a cap. Each test starts from the shared defaults or from a record of its own, and
 * changes only copies, so the tests can run in any order. Numbers are compared without tolerance,
 * so changing a default that is named here means changing its test too.
 */
#include "kit/Interface/pile_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavilune::kit {
namespace pile_metrics_test {
namespace {

TEST(PileMetrics, AMetricsRecordMadeWithoutArgumentsEqualsTheSharedDefaults) {
  EXPECT_EQ(PileMetrics{}, PileMetrics::standard());
  EXPECT_EQ(PileMetrics::Key{}, PileMetrics::standard().key);
  // One element deep inside an array is enough to make the whole record unequal.
  PileMetrics changed;
  changed.places.insets[3] = 23;
  EXPECT_NE(changed, PileMetrics::standard());
}

TEST(PileMetrics, SmallKeyDiffersInItsSizesOnly) {
  PileMetrics::Key small = PileMetrics::standard().smallKey;
  EXPECT_EQ(small.width, 34);
  EXPECT_EQ(small.height, 20);
  EXPECT_EQ(small.radius, 5);
  EXPECT_EQ(small.lip, 2);
  EXPECT_EQ(small.legend, 10.5);
  // Once the five sizes are overwritten with the large key's, full equality shows that no other
  // field differs. A field added to the key with a different small value would fail here.
  small.width = 42;
  small.height = 28;
  small.radius = 8;
  small.lip = 3.5;
  small.legend = 13;
  EXPECT_EQ(small, PileMetrics::standard().key);
}

TEST(PileMetrics, AValueByPlaceHoldsWhatItIsGivenUpToItsMost) {
  using ByPlace = PileMetrics::ByPlace;
  const ByPlace none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.begin(), none.end());
  const ByPlace three{6, 5, 4};
  EXPECT_EQ(std::vector<double>(three.begin(), three.end()), (std::vector<double>{6, 5, 4}));
  EXPECT_EQ(three.back(), 4);
  // Ten values are given and the first eight kept, so the last one held is 8 and not 10; the
  // surplus is dropped without an error.
  const ByPlace many{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(many.size(), ByPlace::kMost);
  EXPECT_EQ(many.back(), 8);
  // Only the values held count: what lies beyond them is never compared.
  EXPECT_EQ(ByPlace({6, 5, 4}), three);
  EXPECT_NE(ByPlace({6, 5}), three);
  // A trailing zero still counts as a held value, so the lengths 4 and 3 make these unequal.
  EXPECT_NE(ByPlace({6, 5, 4, 0}), three);
}

TEST(PileMetrics, PerPlaceArraysAndExactValues) {
  const auto& p = PileMetrics::standard().places;
  // Each of these arrays needs one entry per place, so a change of the place count has to reach
  // all of them.
  for (const auto* a : {&p.widths, &p.insets, &p.heights, &p.typeSizes, &p.strengths, &p.tops})
    EXPECT_EQ(a->size(), static_cast<size_t>(p.count));
  EXPECT_EQ(p.coveredShowing.size(), 3u);
  EXPECT_EQ(PileMetrics::standard().gesture.pointerWatch, 0.016666666666666666);
  EXPECT_EQ(PileMetrics::standard().motion.openSpring, (PileMetrics::Spring{0.34, 0.82}));
  EXPECT_EQ(PileMetrics::standard().timing.revealed, 4);
  EXPECT_EQ(PileMetrics::standard().menuBar.key, 17);
  EXPECT_EQ(PileMetrics::standard().menuBar.keyLine, 1.6);
  EXPECT_EQ(PileMetrics::standard().hairline, 0.5);
}

TEST(PileMetrics, PressedKeyLosesItsLip) {
  // The pressed height is the full height less the lip, 28 - 3.5 = 24.5, while the width stays as
  // it was.
  const auto pressed = PileMetrics::standard().key.pressed();
  EXPECT_EQ(pressed.height, 24.5);
  EXPECT_EQ(pressed.lip, 0);
  EXPECT_EQ(pressed.width, 42);
  EXPECT_EQ(pressed.fill, 0.2);
}

TEST(PileMetrics, BarWidthForANaturalWidthIsRoundedToAStepAndHeld) {
  const auto& notif = PileMetrics::standard().notif;
  // Widths go up to the next step and stay within 300 and 460: 300.5 becomes 320, 320 stays, 1000
  // is held at 460. NaN gives the narrowest width.
  const struct {
    double natural, width;
  } cases[] = {{0, 300},   {300, 300}, {300.5, 320}, {301, 320},  {320, 320},
               {441, 460}, {459, 460}, {461, 460},   {1000, 460}, {std::nan(""), 300}};
  for (const auto& c : cases) EXPECT_EQ(notif.width(c.natural), c.width) << c.natural;
}

TEST(PileMetrics, SignInsideACapGrowsInSteps) {
  // The steps begin exactly at 21 and 25, so 20.99 still gets the smallest sign. NaN falls into
  // the largest step.
  const struct {
    double side, sign, stroke;
  } cases[] = {{20, 12, 1.4},     {20.99, 12, 1.4}, {21, 13, 1.45},          {22, 13, 1.45},
               {24.99, 13, 1.45}, {25, 17, 1.65},   {28, 17, 1.65}, {std::nan(""), 17, 1.65}};
  for (const auto& c : cases) {
    EXPECT_EQ(PileMetrics::Cap::sign(c.side), c.sign) << c.side;
    EXPECT_EQ(PileMetrics::Cap::stroke(c.side), c.stroke) << c.side;
  }
}

TEST(PileMetrics, LidCardMotionSitsBesideTheOtherDurations) {
  EXPECT_EQ(PileMetrics::standard().motion.lidCard, 0.22);
  PileMetrics changed;
  changed.motion.lidCard = 0.3;
  EXPECT_NE(changed, PileMetrics::standard());
}

}  // namespace
}  // namespace pile_metrics_test
}  // namespace tavilune::kit
