// The room the bar's windows take while the pile is open.
#include "kit/Interface/pile_room.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

TEST(PileRoom, ABarAtTheLeftEdgeGivesBothEndsRoomOnTheRight) {
  const ui::Rect visible{0, 0, 1440, 875};
  const auto made = PileRoom::around({10, 22, 300, 44}, visible, PileMetrics::standard());
  EXPECT_EQ(made.zone, (ui::Rect{10, 22, 420, 44}));
  EXPECT_EQ(made.ends, PileScene::Ends::right);
  EXPECT_EQ(made.side, NotifPlacement::Side::up);
  // 80 points on the left, 80 + 2 × 110 on the right; from 60 below the bar
  // to the top of the visible frame.
  EXPECT_EQ(made.room, (ui::Rect{-70, -38, 80 + 420 + 300, 875 + 38}));
  EXPECT_EQ(made.shadow, (ui::Rect{-170, -138, 1000, 1113}));
  EXPECT_EQ(made.origin, (ui::Point{80, 875 - 66}));
}

TEST(PileRoom, ABarHighUpOpensDownToTheBottomOfTheDisplay) {
  const ui::Rect visible{0, 0, 1440, 875};
  const auto made = PileRoom::around({520, 800, 400, 44}, visible, PileMetrics::standard());
  EXPECT_EQ(made.side, NotifPlacement::Side::down);
  EXPECT_EQ(made.ends, PileScene::Ends::both);
  EXPECT_EQ(made.room, (ui::Rect{510 - 190, 0, 800, 844 + 60}));
  EXPECT_EQ(made.origin, (ui::Point{190, 60}));
}

TEST(PileRoom, ABarAtTheRightEdgeGivesTheRoomToTheLeft) {
  const ui::Rect visible{1440, 0, 1920, 1055};
  const auto made = PileRoom::around({1440 + 1920 - 310, 22, 300, 44}, visible, PileMetrics::standard());
  EXPECT_EQ(made.ends, PileScene::Ends::left);
  EXPECT_EQ(made.room.maxX() - made.zone.maxX(), 80);
  EXPECT_EQ(made.zone.minX() - made.room.minX(), 300);
}

}  // namespace
}  // namespace tavilune::kit
