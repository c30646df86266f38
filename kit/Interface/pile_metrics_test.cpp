#include "kit/Interface/pile_metrics.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

TEST(PileMetrics, AMetricsRecordMadeWithoutArgumentsEqualsTheSharedDefaults) {
  EXPECT_EQ(PileMetrics{}, PileMetrics::spec());
  EXPECT_EQ(PileMetrics::Key{}, PileMetrics::spec().key);
  PileMetrics changed;
  changed.places.insets[3] = 23;
  EXPECT_NE(changed, PileMetrics::spec());
}

TEST(PileMetrics, SmallKeyDiffersInItsSizesOnly) {
  PileMetrics::Key small = PileMetrics::spec().smallKey;
  EXPECT_EQ(small.width, 34);
  EXPECT_EQ(small.height, 20);
  EXPECT_EQ(small.radius, 5);
  EXPECT_EQ(small.lip, 2);
  EXPECT_EQ(small.legend, 10.5);
  small.width = 42;
  small.height = 28;
  small.radius = 8;
  small.lip = 3.5;
  small.legend = 13;
  EXPECT_EQ(small, PileMetrics::spec().key);
}

TEST(PileMetrics, PerPlaceArraysAndExactValues) {
  const auto& p = PileMetrics::spec().places;
  for (const auto* a : {&p.widths, &p.insets, &p.heights, &p.typeSizes, &p.strengths, &p.tops})
    EXPECT_EQ(a->size(), static_cast<size_t>(p.count));
  EXPECT_EQ(p.coveredShowing.size(), 3u);
  EXPECT_EQ(PileMetrics::spec().gesture.pointerWatch, 0.016666666666666666);
  EXPECT_EQ(PileMetrics::spec().motion.openSpring, (PileMetrics::Spring{0.34, 0.82}));
  EXPECT_EQ(PileMetrics::spec().timing.revealed, 4);
  EXPECT_EQ(PileMetrics::spec().menuBar.key, 17);
  EXPECT_EQ(PileMetrics::spec().menuBar.keyLine, 1.6);
  EXPECT_EQ(PileMetrics::spec().hairline, 0.5);
}

TEST(PileMetrics, PressedKeyLosesItsLip) {
  const auto pressed = PileMetrics::spec().key.pressed();
  EXPECT_EQ(pressed.height, 24.5);
  EXPECT_EQ(pressed.lip, 0);
  EXPECT_EQ(pressed.width, 42);
  EXPECT_EQ(pressed.fill, 0.2);
}

}  // namespace
}  // namespace tavilune::kit
