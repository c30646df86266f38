// Where the press windows go over the closed bar and the open pile.
#include "kit/Interface/press_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/Interface/testing/sample_pile.h"

namespace tavilune::kit {
namespace press_plan_test {
namespace {

// Strict comparisons, so rectangles that only share an edge do not overlap; pieces cut right along
// the find panel touch it and must pass.
bool overlaps(const ui::Rect& a, const ui::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

TEST(PressPlan, NoWindowsWhileTheBarIsHiddenOrNeverPlaced) {
  EXPECT_FALSE(PressPlan::wanted({.barVisible = false, .capsule = {10, 10, 300, 44}}));
  // The bar is visible here, but the default capsule has no size, which stands for a bar not
  // placed yet.
  EXPECT_FALSE(PressPlan::wanted({.barVisible = true}));
}

TEST(PressPlan, TheClosedBarIsOneRegionOverItsRectangle) {
  const auto regions = PressPlan::wanted({.barVisible = true, .capsule = {300, 22, 320, 44}});
  ASSERT_TRUE(regions);
  ASSERT_EQ(regions->size(), 1u);
  EXPECT_EQ(regions->front().rect, (ui::Rect{300, 22, 320, 44}));
}

TEST(PressPlan, NoRegionCoversTheFindPanel) {
  const PileLayout laid = testing::oneCardLaidOut();
  const ui::Rect zone{200, 40, 420, 44};
  // Lies 16 points above the zone's top edge at 84, over the card rather than the bar.
  const ui::Rect find{215, 100, 200, 30};
  const auto whole = PressPlan::wanted({.barVisible = true, .openZone = zone, .laid = &laid});
  ASSERT_TRUE(whole);
  // Shows that the uncut regions do reach the find panel; otherwise the check after the cut would
  // prove nothing.
  EXPECT_TRUE(std::any_of(whole->begin(), whole->end(),
                          [&](const PressRegion& r) { return overlaps(r.rect, find); }));
  const auto cut =
      PressPlan::wanted({.barVisible = true, .openZone = zone, .laid = &laid, .findPanel = find});
  ASSERT_TRUE(cut);
  // A region around or across the hole is split into strips, so the count goes up.
  EXPECT_GT(cut->size(), whole->size());
  for (const auto& region : *cut) EXPECT_FALSE(overlaps(region.rect, find)) << region.id;
  // Without a laid-out pile the open zone is caught whole.
  const auto unlaid = PressPlan::wanted({.barVisible = true, .openZone = zone});
  ASSERT_EQ(unlaid->size(), 1u);
  EXPECT_EQ(unlaid->front().rect, zone);
}

}  // namespace
}  // namespace press_plan_test
}  // namespace tavilune::kit
