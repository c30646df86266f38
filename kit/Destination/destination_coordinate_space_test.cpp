// The mapping between the accessibility space (y down) and our panels' space
// (y up), screen by screen.
#include "kit/Destination/destination_coordinate_space.h"

#include <gtest/gtest.h>

#include "platform/sim/screens.h"

namespace tavilune::kit {
namespace {

using Space = DestinationCoordinateSpace;

// Each mapping gives the Cocoa frame first, then the Quartz frame. The main screen is the same in
// both.
const DestinationScreenMapping mainScreen{{0, 0, 1440, 900}, {0, 0, 1440, 900}};
// Sits on top of the main screen: it starts at 900 going up, which is 1080 above the zero line
// going down.
const DestinationScreenMapping above{{0, 900, 1920, 1080}, {0, -1080, 1920, 1080}};
const DestinationScreenMapping right{{1440, 0, 1440, 900}, {1440, 0, 1440, 900}};

// The screen above has its top at 1980 in Cocoa space and -1080 in Quartz space. A rectangle at
// -1000 lies 80 below that top, so with height 100 it lands at 1980 - 80 - 100 = 1800.
TEST(DestinationCoordinateSpace, RectanglesBecomePanelFramesByTheirScreen) {
  const struct {
    const char* name;
    Space::Mappings mappings;
    ui::Rect quartz, cocoa;
  } rows[] = {
      {"one screen", {mainScreen}, {100, 50, 300, 200}, {100, 650, 300, 200}},
      {"a screen above the main one", {mainScreen, above}, {10, -1000, 100, 100}, {10, 1800, 100, 100}},
      {"an earlier screen it only touches wins", {mainScreen, right}, {1400, 100, 200, 100}, {1400, 700, 200, 100}},
      {"on no screen: unchanged", {mainScreen}, {5000, 5000, 10, 10}, {5000, 5000, 10, 10}},
      {"no screens: unchanged", {}, {100, 50, 300, 200}, {100, 50, 300, 200}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Space::cocoaFrame(row.quartz, row.mappings), row.cocoa);
  }
}

// The edge rows matter most. On the main screen alone, y 900 lies on its top edge and must give 0.
// With a screen above, 900 is that screen's bottom edge, and -1080 + (1980 - 900) gives 0 as well,
// so the pointer does not jump when it crosses.
TEST(DestinationCoordinateSpace, PointsBecomeAccessibilityPointsByTheirScreen) {
  const struct {
    const char* name;
    Space::Mappings mappings;
    ui::Point cocoa, quartz;
  } rows[] = {
      {"one screen", {mainScreen}, {100, 850}, {100, 50}},
      {"the bottom edge", {mainScreen}, {100, 0}, {100, 900}},
      {"the top edge of the main screen stays at its top", {mainScreen}, {100, 900}, {100, 0}},
      {"the right edge of the main screen", {mainScreen}, {1440, 450}, {1440, 450}},
      {"the top edge shared with a screen above", {mainScreen, above}, {100, 900}, {100, 0}},
      {"the top edge of the screen above", {mainScreen, above}, {100, 1980}, {100, -1080}},
      {"on the screen above", {mainScreen, above}, {10, 1800}, {10, -900}},
      {"on no screen: unchanged", {mainScreen}, {-50, -50}, {-50, -50}},
      {"no screens: unchanged", {}, {100, 850}, {100, 850}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Space::quartzPoint(row.cocoa, row.mappings), row.quartz);
  }
}

// From x 1400, a window 200 wide has 40 on the main screen and 160 on the right one. From 1340 it
// has 100 on each, and the earlier screen wins. The third row lists the right screen first to show
// that the fallback follows list order, not the main screen.
TEST(DestinationCoordinateSpace, TheScreenHoldingAWindowIsTheOneWithItsLargerPart) {
  const struct {
    const char* name;
    Space::Mappings mappings;
    ui::Rect window;
    std::optional<DestinationScreenMapping> screen;
  } rows[] = {
      {"mostly on the right", {mainScreen, right}, {1400, 100, 200, 100}, right},
      {"equal parts keep the first", {mainScreen, right}, {1340, 100, 200, 100}, mainScreen},
      {"on no screen: the first", {right, mainScreen}, {5000, 5000, 10, 10}, right},
      {"no screens", {}, {0, 0, 10, 10}, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Space::screen(row.window, row.mappings), row.screen);
  }
}

// The second display has number 5 but id 2, since its bounds are looked up by number. The third
// has no number and must vanish without disturbing the order of the others.
TEST(DestinationCoordinateSpace, TheMappingsLeaveOutADisplayWithoutANumber) {
  platform::sim::Screens screens;
  screens.setDisplays({{.id = 1, .frame = {0, 0, 1440, 900}, .isMain = true, .number = 1},
                       {.id = 2, .frame = {0, 900, 1920, 1080}, .number = 5},
                       {.id = 3, .frame = {1440, 0, 800, 600}}});
  EXPECT_EQ(Space::currentMappings(screens), (Space::Mappings{mainScreen, above}));
}

}  // namespace
}  // namespace tavilune::kit
