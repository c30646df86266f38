// Spoken elements placed on the screen, the bar closed and open.
#include "kit/Interface/spoken_place.h"

#include <gtest/gtest.h>


namespace tavilune::kit {
namespace {

TEST(SpokenPlace, TheClosedBarsAnswerButtonStaysWhereTheButtonIs) {
  // A 44-point bar at y 100 with its button 8 points below its top.
  const ui::Rect capsule{300, 100, 400, 44};
  const ui::Rect button{320, 8, 60, 28};
  const ui::Rect placed = SpokenPlace::onScreen(button, capsule, std::nullopt);
  EXPECT_EQ(placed, (ui::Rect{620, 108, 60, 28}));
  // The button's top is 8 points under the bar's top, its bottom 8 above the bar's bottom.
  EXPECT_EQ(capsule.maxY() - placed.maxY(), 8);
  EXPECT_TRUE(capsule.contains({placed.midX(), placed.midY()}));
}

TEST(SpokenPlace, TheOpenPilesTopElementEndsAtTheTopOfTheZone) {
  const ui::Rect zone{500, 40, 420, 44};
  EXPECT_EQ(SpokenPlace::onScreen({10, 0, 100, 20}, {}, zone), (ui::Rect{510, 64, 100, 20}));
  // A card above the bar: negative pile y is above the zone.
  EXPECT_EQ(SpokenPlace::onScreen({0, -60, 420, 52}, {}, zone), (ui::Rect{500, 92, 420, 52}));
}

}  // namespace
}  // namespace tavilune::kit
