/*
 * Checks how raw key and click counters become the person's share since a paste, and how a new key
 * stays in doubt until it is claimed or its window passes.
 */
#include "kit/Paste/then_tab_owed.h"

#include <gtest/gtest.h>

namespace tavilune::kit::ThenTab {
namespace {

TEST(ThenTabOwedTest, CountersWrapAndClaimedKeysAreNotThePersons) {
  const OwedTab owed{.keys = 0xFFFFFFFEu, .clicks = 5, .ownKeys = 1, .ownClicks = 2};
  const Readings readings{.nowMs = 10, .keysPressed = 1, .clicks = 6};
  EXPECT_EQ(keysSince(owed, readings), 2);   // three keys across the wrap, one claimed
  EXPECT_EQ(clicksSince(owed, readings), 0);  // more claimed than counted is none
  Readings tap = readings;
  tap.tapTellsOfKeys = true;
  EXPECT_EQ(keysSince(owed, tap), 0);
}

TEST(ThenTabOwedTest, NewKeysAreInDoubtForTheClaimWindowThenCountAsThePersons) {
  const Timing timing{};
  OwedTab owed{.pid = 7, .sinceMs = 0, .keys = 10, .tapKeys = 1};
  Readings readings{.nowMs = 20, .keysPressed = 11, .frontPID = 7};
  Look first = lookAt(owed, readings, timing);
  EXPECT_TRUE(first.moment.inDoubt);
  EXPECT_EQ(first.moment.personKeys, 1);  // only what the tap told
  EXPECT_EQ(first.owed.doubtSinceMs, 20);
  readings.nowMs = 120;
  // The second look starts from the record the first one returned, since that is where the start
  // of the doubt (20) is kept; at 120 the doubt is 100 ms old and over.
  Look later = lookAt(first.owed, readings, timing);
  EXPECT_FALSE(later.moment.inDoubt);
  EXPECT_EQ(later.moment.personKeys, 2);
  EXPECT_EQ(later.moment.elapsedMs, 120);
  EXPECT_TRUE(later.moment.sameAppInFront);

  // Claiming also starts from the doubtful record, so the same key goes to ownKeys instead of
  // personKeys.
  OwedTab claimed = claimTrigger(first.owed, readings);
  EXPECT_EQ(claimed.ownKeys, 1);
  EXPECT_EQ(claimed.doubtSinceMs, std::nullopt);
  EXPECT_FALSE(lookAt(claimed, readings, timing).moment.inDoubt);
}

}  // namespace
}  // namespace tavilune::kit::ThenTab
