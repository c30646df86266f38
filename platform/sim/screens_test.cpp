/*
 * Checks the simulated display list by changing it and reading it back through activeDisplays. The
 * tests cover the starting display, the order kept across reconnections, moves, and the conversion
 * to top-left bounds. Most build their displays with a small helper and compare UUIDs, since an id
 * may change when a display reconnects.
 */
#include "platform/sim/screens.h"

#include <gtest/gtest.h>

namespace tavilune::platform::sim {
namespace {

Display display(uint32_t id, const char* uuid, Rect frame) {
  // The visible frame equals the whole frame, and the number is left unset for tests that need one
  // to fill in.
  return {.id = id, .frame = frame, .uuid = uuid, .visible = frame};
}

std::vector<std::optional<std::string>> uuids(const Screens& screens) {
  std::vector<std::optional<std::string>> listed;
  const auto displays = screens.activeDisplays();
  // Reads the list without checking it, so it must not be called while listing is set to fail.
  for (const auto& each : *displays) listed.push_back(each.uuid);
  return listed;
}

TEST(SimScreens, StartsWithOneMainDisplayWhoseVisibleFrameLeavesOutTheMenuBar) {
  const Screens screens;
  const auto displays = *screens.activeDisplays();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_TRUE(displays[0].isMain);
  EXPECT_TRUE(displays[0].uuid.has_value());
  EXPECT_EQ(displays[0].visible, (Rect{0, 0, 1440, 875}));
}

TEST(SimScreens, AReconnectedDisplayKeepsItsPlaceAndANewOneJoinsLast) {
  Screens screens;
  screens.setDisplays({display(1, "A", {0, 0, 1440, 900}), display(2, "B", {1440, 0, 1920, 1080})});
  screens.connect(display(3, "C", {-800, 0, 800, 600}));
  EXPECT_EQ(uuids(screens), (std::vector<std::optional<std::string>>{"A", "B", "C"}));

  EXPECT_TRUE(screens.disconnect("B"));
  EXPECT_FALSE(screens.disconnect("B"));
  EXPECT_EQ(uuids(screens), (std::vector<std::optional<std::string>>{"A", "C"}));

  // "B" was disconnected, so it joins at the end, while "C" is still connected and is replaced
  // where it stands, now with id 8.
  screens.connect(display(7, "B", {1440, 0, 1920, 1080}));
  screens.connect(display(8, "C", {-1024, 0, 1024, 768}));
  EXPECT_EQ(uuids(screens), (std::vector<std::optional<std::string>>{"A", "C", "B"}));
  EXPECT_EQ((*screens.activeDisplays())[1].id, 8u);
}

TEST(SimScreens, MovingADisplayChangesItsFramesOnly) {
  Screens screens;
  screens.setDisplays({display(1, "A", {0, 0, 100, 100})});
  EXPECT_TRUE(screens.move("A", {0, 100, 200, 200}, {0, 100, 200, 180}));
  // An unknown UUID is refused and leaves the list as it was.
  EXPECT_FALSE(screens.move("Z", {}, {}));
  const auto moved = (*screens.activeDisplays())[0];
  EXPECT_EQ(moved.frame, (Rect{0, 100, 200, 200}));
  EXPECT_EQ(moved.visible, (Rect{0, 100, 200, 180}));
  EXPECT_EQ(moved.id, 1u);
}

TEST(SimScreens, TopLeftBoundsMeasureFromTheTopOfTheMenuBarDisplayByNumber) {
  Screens screens;
  Display above = display(2, "B", {0, 900, 1920, 1080});
  above.number = 7;
  Display unnumbered = display(3, "C", {1440, 0, 800, 600});
  Display main = display(1, "A", {0, 0, 1440, 900});
  main.number = 1;
  screens.setDisplays({main, above, unnumbered});
  EXPECT_EQ(screens.topLeftBounds(1), (Rect{0, 0, 1440, 900}));
  // The upper display reaches 900 + 1080 = 1980, so from the main display's top at 900 its y is
  // 900 - 1980 = -1080.
  EXPECT_EQ(screens.topLeftBounds(7), (Rect{0, -1080, 1920, 1080}));
  // Lookup goes by number, not id: 3 is the id of "C", which has no number.
  EXPECT_EQ(screens.topLeftBounds(3), std::nullopt);
  screens.failListing(true);
  EXPECT_EQ(screens.topLeftBounds(1), std::nullopt);
}

}  // namespace
}  // namespace tavilune::platform::sim
