/*
 * Sets up simulated screens and pointer moves for overlay tests, and checks the results in place
 * with the test framework's own expectations.
 */
#include "app/Interface/testing/overlay_world.h"

#include <gtest/gtest.h>

namespace tavilune::app::testing {

// Screen heights count upwards, so the second display begins at y 900, the top edge of the first.
void OverlayWorld::twoScreens() {
  desktop.screens().setDisplays({{.id = 1, .frame = {0, 0, 1440, 900}, .isMain = true, .number = 1},
                                 {.id = 2, .frame = {0, 900, 1920, 1080}, .number = 2}});
}

// Call record() first. Accessibility points count down from the top of the 900-point screen: the
// press at y 700 becomes 200, the drag at 640 becomes 260, the release at 600 becomes 300.
void OverlayWorld::dragOnceAcrossTheWindow() {
  const size_t before = dragged.size();
  platform::sim::Pointer& pointer = desktop.pointer();
  pointer.down({200, 700});
  pointer.drag({260, 640});
  pointer.up({300, 600});
  ASSERT_EQ(dragged.size(), before + 1);
  EXPECT_EQ(dragged.back().first, (ui::Rect{200, 200, 60, 60}));
  EXPECT_EQ(dragged.back().second, (ui::Point{260, 260}));
  EXPECT_EQ(released.back(), kit::RectangleDrag::Ended(kit::RectangleDrag::Rectangle{{200, 200, 100, 100}}));
}

// The catcher's y of 400 is the window's seen from below: 900 - 100 - 400.
void OverlayWorld::expectStanding(const platform::Panel* drawing, LassoCatcher* catcher, bool catcherUp) {
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->isVisible());
  EXPECT_EQ(drawing->level(), 24);
  EXPECT_TRUE(drawing->style().ignoresMouseEvents);
  EXPECT_EQ(drawing->frame(), (platform::Rect{0, 0, 1440, 900}));
  EXPECT_EQ(drawing->alpha(), 1);
  ASSERT_NE(catcher, nullptr);
  platform::Panel* panel = catcher->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->isVisible(), catcherUp);
  EXPECT_EQ(panel->level(), 24);
  if (catcherUp) {
    EXPECT_EQ(panel->frame(), (platform::Rect{100, 400, 600, 400}));
  }
}

}  // namespace tavilune::app::testing
