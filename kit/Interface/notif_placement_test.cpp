/*
 * Checks the bar's geometry in exact numbers, then the stored anchors that feed it. The geometry
 * tests call the placement functions directly on made-up displays. The anchor tests follow a place
 * from a drop or a former origin into the property list, through the defaults and back to a frame.
 * The stored ones run on simulated defaults and screens, so displays can be disconnected and
 * return within a test.
 */
#include "kit/Interface/notif_placement.h"

#include <gtest/gtest.h>

#include <limits>

#include "kit/Interface/notif_anchors.h"
#include "platform/executor.h"
#include "platform/sim/defaults.h"
#include "platform/sim/screens.h"
#include "platform/virtual_clock.h"

namespace tavilune::kit {
namespace notif_placement_test {
namespace {

using Value = platform::PreferenceValue;
using Side = NotifPlacement::Side;

const PileMetrics& metrics() {
  return PileMetrics::standard();
}
// Starts at 80 and not at 0, so a result that forgets the frame's origin shows. Less the screen
// edge of 10 it leaves 10 to 1430 across and 90 to 865 up.
const ui::Rect kVisible{0, 80, 1440, 795};
const ui::Size kBar{400, 44};

// The stored form of one anchor, and of the former origin: an array of x and y.
Value pair(Value x, Value y) {
  return Value{Value::Array{std::move(x), std::move(y)}};
}
Value dictionary(Value::Dictionary entries) {
  return Value{std::move(entries)};
}

TEST(NotifPlacement, FramesFromAnchorsAreRoundedAndKeptInsideTheDisplay) {
  struct Case {
    std::optional<NotifAnchor> anchor;
    ui::Rect expected;
  };
  // Held values come from the inset frame: 1.2 puts the left edge at 1528, held at 1430 - 400 =
  // 1030; a centre on the bottom edge gives 58, held at 90; the top limit is 865 - 44 = 821.
  const Case cases[] = {
      {std::nullopt, {520, 102, 400, 44}},
      {NotifAnchor{0.5, 0.5}, {520, 456, 400, 44}},      // 455.5 rounds up
      {NotifAnchor{1.2, 0.5}, {1030, 456, 400, 44}},     // held at the right edge
      {NotifAnchor{0.5, 0}, {520, 90, 400, 44}},         // held at the bottom edge
      {NotifAnchor{-1e300, 1e300}, {10, 821, 400, 44}},  // huge but finite: the clamp holds it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NotifPlacement::frame(kBar, c.anchor, kVisible, metrics()), c.expected);
  }
  // The same place as with no anchor above: 720 - 200 across and 80 + 22 up.
  EXPECT_EQ(NotifPlacement::resting(kBar, kVisible, metrics()), (ui::Rect{520, 102, 400, 44}));
  // Rounding is half away from zero below the origin too.
  EXPECT_EQ(NotifPlacement::resting({11, 44}, {-100, 0, 0, 100}, metrics()).x, -106);
}

TEST(NotifPlacement, ABarWiderThanTheDisplaySitsAtItsInsetLeftEdge) {
  const auto placed = NotifPlacement::clamp({500, 500, 2000, 44}, kVisible, metrics());
  // The width stays 2000 and the bar runs off the right; y was already inside and is not touched.
  EXPECT_EQ(placed, (ui::Rect{10, 500, 2000, 44}));
}

TEST(NotifPlacement, AnchorsSidesAndZones) {
  const ui::Rect rest = NotifPlacement::resting(kBar, kVisible, metrics());
  // The fraction is that of the bar's centre, 44 points above the bottom of a frame 795 high.
  EXPECT_EQ(NotifPlacement::anchor(rest, kVisible), (NotifAnchor{0.5, (102 + 22 - 80) / 795.0}));
  // A frame without width has no fractions, so the bottom middle stands in.
  EXPECT_EQ(NotifPlacement::anchor(rest, {0, 0, 0, 100}), (NotifAnchor{0.5, 0}));
  EXPECT_EQ(NotifPlacement::openSide(rest, kVisible), Side::up);
  // Puts the bar's centre exactly on the display's, 477.5, to pin down which side a tie takes.
  const double middle = kVisible.midY() - 22;
  EXPECT_EQ(NotifPlacement::openSide({0, middle, 400, 44}, kVisible), Side::down);
  // Centred on 150 the zone would start at -60, so it is pushed to 10; the next one, centred on
  // 650, has room and starts at 440.
  EXPECT_EQ(NotifPlacement::openZone({0, 300, 300, 44}, kVisible, metrics()),
            (ui::Rect{10, 300, 420, 44}));
  EXPECT_EQ(NotifPlacement::openZone({500, 300, 300, 44}, kVisible, metrics()),
            (ui::Rect{440, 300, 420, 44}));
}

TEST(NotifPlacement, EndsGoWhereThereIsRoom) {
  struct Case {
    ui::Rect frame;
    PileScene::Ends expected;
  };
  // The last bar lacks room on both sides, 50 points from each edge, and still gets the right.
  const Case cases[] = {
      {{100, 100, 400, 44}, PileScene::Ends::right},
      {{980, 100, 400, 44}, PileScene::Ends::left},  // 60 from the right edge
      {{200, 100, 1040, 44}, PileScene::Ends::both},
      {{50, 100, 1340, 44}, PileScene::Ends::right},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NotifPlacement::ends(c.frame, {0, 0, 1440, 900}, metrics()), c.expected);
  }
}

TEST(NotifPlacement, TheDisplayUnderAPointOrTheNearest) {
  // A and B share the edge at 1000, and a gap of 1000 points lies between B and C.
  const std::vector<NotifDisplay> displays{
      {"A", {0, 0, 1000, 800}}, {"B", {1000, 0, 1000, 800}}, {"C", {3000, 0, 100, 100}}};
  EXPECT_EQ(NotifPlacement::display({1000, 10}, displays)->id, "B");  // a max edge is outside A
  EXPECT_EQ(NotifPlacement::display({500, 810}, displays)->id, "A");  // in the menu bar
  // In the gap both are 500 away across, but B is 100 below the point and C 800, so height
  // decides.
  EXPECT_EQ(NotifPlacement::display({2500, 900}, displays)->id, "B");
  // Equally near two displays: the earlier one.
  EXPECT_EQ(NotifPlacement::display({1000, 900}, displays)->id, "A");
  EXPECT_FALSE(NotifPlacement::display({0, 0}, {}).has_value());
}

TEST(NotifAnchors, TheTargetIsTheHomeThenTheDisplayInUseThenTheFirst) {
  NotifAnchors anchors;
  // The display remembered last becomes the home, so A is the home from the next line on while B
  // keeps its anchor.
  anchors.remember({0.2, 0.3}, "B");
  anchors.remember({0.7, 0.8}, "A");
  const NotifDisplay a{"A", {0, 0, 10, 10}}, b{"B", {10, 0, 10, 10}}, c{"C", {20, 0, 10, 10}};
  // The home wins over both the display in use and the order of the list.
  EXPECT_EQ(anchors.target({b, a}, "B"), (NotifAnchors::Target{a, NotifAnchor{0.7, 0.8}}));
  // With A away the display in use is taken, with its own anchor and not the home's.
  EXPECT_EQ(anchors.target({c, b}, "B"), (NotifAnchors::Target{b, NotifAnchor{0.2, 0.3}}));
  // The display in use is chosen even though nothing is stored for it; B's anchor does not draw
  // the bar to B.
  EXPECT_EQ(anchors.target({b, c}, "C"), (NotifAnchors::Target{c, std::nullopt}));
  EXPECT_EQ(anchors.target({c, b}, std::nullopt), (NotifAnchors::Target{c, std::nullopt}));
  EXPECT_FALSE(anchors.target({}, "A").has_value());
}

TEST(NotifAnchors, ReadingKeepsWhatIsRightAndLeavesOutEachWrongEntryAlone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // One entry for each way to be wrong: too few or too many numbers, text, not finite, no array at
  // all. A whole number counts as a number, and a huge one is kept because it is finite.
  const Value stored = dictionary({
      {"home", Value{std::string("Z")}},
      {"other", Value{true}},
      {"anchors", dictionary({
                      {"good", pair(Value{0.25}, Value{int64_t{2}})},
                      {"huge", pair(Value{1e300}, Value{-1e300})},
                      {"one", Value{Value::Array{Value{0.5}}}},
                      {"three", Value{Value::Array{Value{0.5}, Value{0.5}, Value{0.5}}}},
                      {"text", pair(Value{0.5}, Value{std::string("0.5")})},
                      {"nan", pair(Value{nan}, Value{0.5})},
                      {"infinite", pair(Value{0.5}, Value{inf})},
                      {"below", pair(Value{-inf}, Value{0.5})},
                      {"flag", Value{false}},
                  })},
  });
  const auto read = NotifAnchors::fromPropertyList(stored);
  EXPECT_EQ(read.home, "Z");  // kept without an anchor of its own
  // Two of nine entries remain, which shows that a wrong one does not spoil its neighbours.
  EXPECT_EQ(read.anchors, (std::map<std::string, NotifAnchor, std::less<>>{
                              {"good", {0.25, 2}}, {"huge", {1e300, -1e300}}}));
}

TEST(NotifAnchors, StoredValuesOfTheWrongFormGiveTheEmptyAnchors) {
  // Nothing stored, two wrong outer types, and a dictionary whose entries both have the wrong
  // type.
  const std::optional<Value> cases[] = {
      std::nullopt,
      Value{Value::Array{Value{0.5}, Value{0.5}}},
      Value{std::string("anchors")},
      dictionary({{"anchors", Value{Value::Array{}}}, {"home", Value{int64_t{3}}}}),
  };
  for (const auto& stored : cases)
    EXPECT_EQ(NotifAnchors::fromPropertyList(stored), NotifAnchors{});
}

TEST(NotifAnchors, WritingAndReadingBackGivesEqualAnchors) {
  // Without a home the key is left out, while the anchors' dictionary is written even when empty.
  EXPECT_EQ(NotifAnchors{}.propertyList(), dictionary({{"anchors", dictionary({})}}));
  NotifAnchors anchors;
  anchors.remember({0.1, 0.9}, "A");
  anchors.remember({1.5, -0.25}, "B");
  // B was remembered last and so is written as the home; values outside 0 to 1 are stored as they
  // are.
  EXPECT_EQ(anchors.propertyList(),
            dictionary({{"anchors", dictionary({{"A", pair(Value{0.1}, Value{0.9})},
                                                {"B", pair(Value{1.5}, Value{-0.25})}})},
                        {"home", Value{std::string("B")}}}));
  EXPECT_EQ(NotifAnchors::fromPropertyList(anchors.propertyList()), anchors);
  // Putting back forgets the anchors of all displays and the home, not just the last place.
  anchors.putBack();
  EXPECT_EQ(anchors, NotifAnchors{});
}

TEST(NotifAnchors, TheFormerOriginIsTwoFiniteNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NotifAnchors::formerOrigin(pair(Value{int64_t{100}}, Value{200.5})),
            (ui::Point{100, 200.5}));
  // The whole value is refused when either half is wrong; no half is filled in.
  const std::optional<Value> refused[] = {
      std::nullopt,
      pair(Value{nan}, Value{1.0}),
      pair(Value{1.0}, Value{inf}),
      pair(Value{1.0}, Value{std::string("2")}),
      Value{Value::Array{Value{1.0}, Value{2.0}, Value{3.0}}},
      dictionary({{"x", Value{1.0}}, {"y", Value{2.0}}}),
  };
  for (const auto& stored : refused) EXPECT_FALSE(NotifAnchors::formerOrigin(stored).has_value());
}

TEST(NotifAnchors, MigrationMakesTheFormerDisplayHome) {
  // The former place lies on the second display, so taking the first in the list would fail.
  const std::vector<NotifDisplay> displays{{"far", {-2000, 0, 1000, 800}},
                                           {"here", {0, 0, 1440, 875}}};
  const auto migrated =
      NotifAnchors::migrating(ui::Point{100, 200}, NotifAnchors::formerSize, displays);
  EXPECT_EQ(migrated.home, "here");
  // The anchor is taken from the former bar's centre, 265 across and 239 up, using the former size
  // of 330 by 78.
  EXPECT_EQ(migrated.anchors.at("here"),
            NotifPlacement::anchor({100, 200, 330, 78}, {0, 0, 1440, 875}));
  // Without a former place, or without a display to put it on, nothing is migrated and no home is
  // set.
  EXPECT_EQ(NotifAnchors::migrating(std::nullopt, NotifAnchors::formerSize, displays),
            NotifAnchors{});
  EXPECT_EQ(NotifAnchors::migrating(ui::Point{1, 1}, NotifAnchors::formerSize, {}), NotifAnchors{});
}

// Each test gets fresh defaults and screens, so nothing stored by one is seen by another.
class StoredAnchors : public ::testing::Test {
 protected:
  std::vector<NotifDisplay> connected() const {
    return NotifDisplay::listed(*screens.activeDisplays());
  }

  // The order of these members matters: the executor is built on the clock and the defaults on the
  // executor.
  platform::VirtualClock clock;
  platform::Executor executor{clock};
  platform::sim::Defaults defaults{executor};
  platform::sim::Screens screens;
};

TEST_F(StoredAnchors, TheFormerKeyIsMigratedOnceAndNeverWritten) {
  defaults.set(NotifAnchors::formerKey, pair(Value{100.0}, Value{200.0}));
  const auto loaded = NotifAnchors::load(defaults, connected());
  EXPECT_TRUE(loaded.home.has_value());
  // Loading also writes the migrated anchors under the new key, and this makes the second load
  // below independent of the former one.
  EXPECT_EQ(defaults.object(NotifAnchors::defaultsKey), loaded.propertyList());
  EXPECT_EQ(defaults.object(NotifAnchors::formerKey), pair(Value{100.0}, Value{200.0}));

  // A changed former origin would give other anchors if it were read again.
  defaults.set(NotifAnchors::formerKey, pair(Value{900.0}, Value{500.0}));
  EXPECT_EQ(NotifAnchors::load(defaults, connected()), loaded);
}

TEST_F(StoredAnchors, WithoutAFormerPlaceTheEmptyAnchorsAreWritten) {
  // An infinite origin is refused like a missing one, so there is nothing to migrate.
  defaults.set(NotifAnchors::formerKey,
               pair(Value{std::numeric_limits<double>::infinity()}, Value{1.0}));
  EXPECT_EQ(NotifAnchors::load(defaults, connected()), NotifAnchors{});
  EXPECT_EQ(defaults.object(NotifAnchors::defaultsKey), dictionary({{"anchors", dictionary({})}}));
}

TEST_F(StoredAnchors, EachDisplayKeepsItsPlaceWhileAwayAndGetsItBackOnReturn) {
  // The third display has no UUID, so it can neither hold an anchor nor be a target.
  screens.setDisplays({{.id = 1, .uuid = "A", .visible = {0, 0, 1000, 800}, .isMain = true},
                       {.id = 2, .uuid = "B", .visible = {1000, 0, 1000, 800}},
                       {.id = 3, .visible = {2000, 0, 1000, 800}}});
  EXPECT_EQ(connected().size(), 2u);  // a display without a UUID is left out
  auto anchors = NotifAnchors::load(defaults, connected());

  // The drops' centres, (300, 622) and (1700, 122), fall on A and on B.
  ASSERT_TRUE(anchors.drop({100, 600, 400, 44}, connected(), metrics()));
  ASSERT_TRUE(anchors.drop({1500, 100, 400, 44}, connected(), metrics()));
  // A drop changes the anchors in memory only; without saving, the load below would not see these
  // places.
  anchors.save(defaults);
  EXPECT_EQ(anchors.home, "B");

  screens.disconnect("B");
  auto reread = NotifAnchors::load(defaults, connected());
  // B is still the home but not connected, so the target falls to A, the display in use.
  const auto away = reread.target(connected(), NotifDisplay::inUse(*screens.activeDisplays()));
  ASSERT_TRUE(away.has_value());
  EXPECT_EQ(away->display.id, "A");
  // A's anchor is (0.3, 0.7775), which leads back to the very frame that was dropped there.
  EXPECT_EQ(NotifPlacement::frame({400, 44}, away->anchor, away->display.visible, metrics()),
            (ui::Rect{100, 600, 400, 44}));

  // B returns with another id; its place is found by the UUID.
  screens.connect({.id = 9, .uuid = "B", .visible = {1000, 0, 1000, 800}});
  // The same anchors as before: falling back to A did not make A the home, so B takes the bar
  // again although A is in use.
  const auto back = reread.target(connected(), "A");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->display.id, "B");
  EXPECT_EQ(NotifPlacement::frame({400, 44}, back->anchor, back->display.visible, metrics()),
            (ui::Rect{1500, 100, 400, 44}));
}

TEST_F(StoredAnchors, ADropOutsideEveryDisplayIsKeptInsideTheNearest) {
  screens.setDisplays({{.id = 1, .uuid = "A", .visible = {0, 0, 1000, 800}, .isMain = true}});
  NotifAnchors anchors;
  ASSERT_TRUE(anchors.drop({900, 900, 400, 44}, connected(), metrics()));
  // Held at the top right of the inset frame: 1000 - 10 - 400 = 590 and 800 - 10 - 44 = 746.
  EXPECT_EQ(NotifPlacement::frame({400, 44}, anchors.anchors.at("A"), {0, 0, 1000, 800}, metrics()),
            (ui::Rect{590, 746, 400, 44}));
  // With no display there is nothing to measure against, and the drop reports this by returning
  // false.
  EXPECT_FALSE(anchors.drop({0, 0, 10, 10}, {}, metrics()));
}

}  // namespace
}  // namespace notif_placement_test
}  // namespace tavilune::kit
