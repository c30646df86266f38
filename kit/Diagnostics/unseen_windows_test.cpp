// The unseen-windows level rule, the reading of the window list, the seeing
// rule, and the watch on virtual time.
#include "kit/Diagnostics/unseen_windows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sim/desktop.h"
#include "platform/sim/screens.h"
#include "platform/sim/windows.h"

namespace tavilune::kit {
namespace {

using namespace std::chrono_literals;
using platform::Rect;
using Listed = UnseenWindows::Listed;
namespace key = platform::windowInfo;

// Checks the level rule, the reading of window descriptions, the seeing rule and the watch against
// simulated servers, screens and a desktop with virtual time. The first three parts use tables or
// hand-made lists, so each edge of a rule has its own entry. The watch test moves the clock
// itself, so the number of looks is exact and needs no real waiting.
TEST(UnseenWindows, LevelRule) {
  platform::sim::WindowServer server;
  const auto band = UnseenWindows::band(server);
  // Expected levels are written relative to the band's lowest level, so the table doesn't depend
  // on the number the server gives for it.
  const int64_t low = band.lowest;
  // The cases sit on the edges of the rule: 17 and 33 are exactly 8 away from 25 and reach the two
  // ends of the band, while 0 and 1000 lie beyond and are cut to the same ends. low + 5 is already
  // inside and stays, and low - 1 is just outside and is raised to low.
  struct Case {
    int64_t asked;
    bool unseen;
    int64_t level;
  } cases[] = {
      {25, false, 25},        {1000, false, 1000},      {low - 3, false, low - 3},
      {25, true, low + 8},    {0, true, low},           {3, true, low},
      {17, true, low},        {20, true, low + 3},      {24, true, low + 7},
      {26, true, low + 9},    {33, true, low + 16},     {101, true, low + 16},
      {1000, true, low + 16}, {low + 5, true, low + 5}, {low - 1, true, low},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked << (c.unseen ? " unseen" : ""));
    EXPECT_EQ(UnseenWindows::level(c.asked, c.unseen, band), c.level);
  }
  EXPECT_EQ(band.level(), low + 8);
  EXPECT_EQ(band.highest(), low + 16);
  // The whole band lies below the desktop icons, so the desktop picture can cover it.
  EXPECT_LT(band.highest(), UnseenWindows::iconsLevel(server));
  // Pins the compile-time switch to off, so a build with the mode turned on fails here.
  EXPECT_FALSE(UnseenWindows::isOn);
}

TEST(UnseenWindows, ReadsTheWindowListWithDefaults) {
  platform::sim::WindowServer server;
  // Each entry after the first breaks one or more fields. A bad number or owner drops the entry,
  // whereas a bad name, alpha, bounds or layer only falls back to its default.
  server.setWindows({
      {{key::number, int64_t{1}},
       {key::ownerPID, int64_t{10}},
       {key::ownerName, "Mail"},
       {key::name, "Inbox"},
       {key::layer, int64_t{3}},
       {key::alpha, 0.5},
       {key::bounds, Rect{1, 2, 3, 4}}},
      {{key::ownerPID, int64_t{10}}},                       // no number: skipped
      {{key::number, int64_t{2}}, {key::ownerPID, "ten"}},  // owner not a number
      {{key::number, 3.0},
       {key::ownerPID, int64_t{11}},
       {key::name, int64_t{5}},
       {key::alpha, "opaque"},
       {key::bounds, "unreadable"}},
      // Numbers no integer can hold are not usable.
      {{key::number, std::nan("")}, {key::ownerPID, int64_t{10}}},
      {{key::number, 4.5}, {key::ownerPID, int64_t{10}}},
      {{key::number, 1e300}, {key::ownerPID, int64_t{10}}},
      {{key::number, int64_t{5}}, {key::ownerPID, int64_t{1} << 40}},
      {{key::number, int64_t{6}}, {key::ownerPID, int64_t{12}}, {key::layer, -1e300}},
  });
  // Three of the nine entries survive. The number given as 3.0 is read as 3, and window 6 stays
  // although its layer of -1e300 fits no integer, because the layer is optional and becomes 0.
  const std::vector<Listed> expected = {
      {1, 10, "Mail", "Inbox", 3, 0.5, {1, 2, 3, 4}},
      {3, 11, "", "", 0, 1.0, {}},
      {6, 12, "", "", 0, 1.0, {}},
  };
  EXPECT_EQ(UnseenWindows::onScreen(server), expected);
  // A listing that fails must come back as an empty list, not as an error the caller has to
  // handle.
  server.failListing(true);
  EXPECT_TRUE(UnseenWindows::onScreen(server).empty());

  platform::sim::Screens screens;
  // The simulated screens start with one display of 1440 × 900 at the origin.
  EXPECT_EQ(UnseenWindows::displays(screens), (std::vector<Rect>{{0, 0, 1440, 900}}));
  screens.failListing(true);
  EXPECT_TRUE(UnseenWindows::displays(screens).empty());
}

TEST(UnseenWindows, SeeingRule) {
  constexpr int32_t own = 42;
  constexpr int32_t other = 7;
  constexpr int64_t icons = -100;
  // Lies below the icons level, which is what lets a window of another process count as the
  // desktop picture. The case with an ordinary window uses the icons level itself and shows that
  // the comparison is strict.
  constexpr int64_t desktop = -120;
  // Two displays side by side that meet at x = 100, so a window can straddle the edge and be
  // covered on one side only.
  const std::vector<Rect> two = {{0, 0, 100, 100}, {100, 0, 100, 100}};
  // Its level of -130 is below the picture's -120, yet the cases still decide by list order and
  // coverage, since the rule never reads the level of the window it judges.
  const Listed ours{1, own, "", "", -130, 1.0, {10, 10, 20, 20}};
  auto with = [](Listed window, double alpha, Rect bounds) {
    window.alpha = alpha;
    window.bounds = bounds;
    return window;
  };
  // Covers both displays in one piece. The cases vary it one property at a time: an alpha of 0.99
  // is no longer opaque, and a width of 15 doesn't contain our window, which runs from x = 10 to
  // 30.
  const Listed picture{9, other, "Dock", "Desktop", desktop, 1.0, {0, 0, 200, 100}};
  struct Case {
    const char* name;
    std::vector<Listed> windows;
    std::vector<Rect> displays;
    bool seen;  // whether our window 1 is seen
  } cases[] = {
      {"alpha 0 is never seen", {with(ours, 0, ours.bounds)}, two, false},
      {"alpha 0.5 alone is seen", {with(ours, 0.5, ours.bounds)}, two, true},
      {"behind the desktop picture", {picture, ours}, two, false},
      {"behind an ordinary window",
       {{8, other, "", "", icons, 1.0, {0, 0, 200, 100}}, ours},
       two,
       true},
      {"behind a translucent desktop window",
       {with(picture, 0.99, picture.bounds), ours},
       two,
       true},
      {"desktop window that does not contain it",
       {with(picture, 1.0, {0, 0, 15, 100}), ours},
       two,
       true},
      {"own window in front hides nothing",
       {{2, own, "", "", desktop, 1.0, {0, 0, 200, 100}}, ours},
       two,
       true},
      {"off every display", {with(ours, 1, {500, 500, 10, 10})}, two, false},
      {"no displays", {ours}, {}, false},
      {"covered on one display, free on the other",
       {with(picture, 1.0, {0, 0, 100, 100}), with(ours, 1, {50, 10, 100, 10})},
       two,
       true},
      {"covered on both displays", {picture, with(ours, 1, {50, 10, 100, 10})}, two, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto seen = UnseenWindows::seen(own, c.windows, c.displays, icons);
    // Looks for window 1 by number instead of counting results, because one case has a second
    // window of ours in front, which is seen as well.
    const bool ourWindowSeen =
        std::any_of(seen.begin(), seen.end(), [](const Listed& w) { return w.number == 1; });
    EXPECT_EQ(ourWindowSeen, c.seen);
  }
}

TEST(UnseenWindows, SeesThisProcessWithThePresentWindowsAndDisplays) {
  platform::sim::WindowServer server;
  platform::sim::Screens screens;  // one 1440 × 900 display at the origin
  constexpr int32_t own = 42;
  // Leaves out layer and alpha, so the windows are read with layer 0 and alpha 1.0.
  auto window = [](int64_t number, int32_t owner, Rect bounds) {
    return platform::WindowDescription{
        {key::number, number}, {key::ownerPID, int64_t{owner}}, {key::bounds, bounds}};
  };
  // Each window tests one condition: 20 is ours and on the display, 5 belongs to process 99, and 3
  // is ours but starts at x = 2000, beyond the display's right edge at 1440.
  server.setWindows({window(20, own, {0, 0, 50, 50}), window(5, 99, {0, 0, 50, 50}),
                     window(3, own, {2000, 0, 50, 50})});
  auto numbers = [&] {
    std::vector<int64_t> out;
    for (const Listed& w : UnseenWindows::seen(server, screens, own)) out.push_back(w.number);
    return out;
  };
  EXPECT_EQ(numbers(), std::vector<int64_t>{20});

  // The answer follows the displays as they are now.
  screens.setDisplays({{.frame = {1500, 0, 1000, 800}}});
  EXPECT_EQ(numbers(), std::vector<int64_t>{3});
}

TEST(UnseenWindows, SightingSaysWhatWasSeen) {
  // Fractional bounds show that the text cuts them off: 300.9 becomes 300 and 10.7 becomes 10. The
  // empty label must leave out the closing part about when the window was first seen.
  UnseenWindows::Watch::Sighting sighting{
      {42, 1, "", "", 0, 1.0, {10.7, 20.2, 300.9, 200.0}}, "", 3};
  EXPECT_EQ(sighting.said(),
            "window 42 at level 0, alpha 1.0, 300 × 200 at (10, 20), seen at 3 looks");
  sighting.during = "capture";
  EXPECT_EQ(sighting.said(),
            "window 42 at level 0, alpha 1.0, 300 × 200 at (10, 20), seen at 3 looks, first "
            "during capture");
}

TEST(UnseenWindows, WatchKeepsOneSightingPerWindow) {
  platform::sim::Desktop desktop;
  platform::sim::WindowServer server;
  platform::sim::Screens screens;
  constexpr int32_t own = 42;
  auto window = [](int64_t number, int32_t owner) {
    return platform::WindowDescription{
        {key::number, number}, {key::ownerPID, int64_t{owner}}, {key::bounds, Rect{0, 0, 50, 50}}};
  };
  UnseenWindows::Watch watch(desktop.executor(), server, screens, own);
  EXPECT_FALSE(watch.isLooking());

  // The label is set before the first look, since a sighting takes the label in force when the
  // window is first found.
  watch.note("launch");
  server.setWindows({window(20, own), window(5, 99)});
  watch.start(0.03);
  // Had this replaced the beat, the 30 ms steps below would bring no further looks and the count
  // of 4 would fail.
  watch.start(1.0);  // keeps the first beat
  EXPECT_TRUE(watch.isLooking());
  desktop.runUntilIdle();  // the first look comes at once
  EXPECT_EQ(watch.looks(), 1);

  watch.note("pile");
  // The second look finds window 20 again, which raises its count to 2 but leaves its label at
  // "launch", although the label is now "pile".
  desktop.advance(30ms);
  server.setWindows({window(20, own), window(3, own)});
  desktop.advance(30ms);
  // The fourth look finds no windows. It still counts as a look, and the earlier sightings stay.
  server.setWindows({});
  desktop.advance(30ms);
  EXPECT_EQ(watch.looks(), 4);
  const auto sightings = watch.sightings();
  ASSERT_EQ(sightings.size(), 2u);
  // Window 3 was found later than 20 but comes first, because the order is by number and not by
  // time.
  EXPECT_EQ(sightings[0].window.number, 3);
  EXPECT_EQ(sightings[0].looks, 1);
  EXPECT_EQ(sightings[0].during, "pile");
  EXPECT_EQ(sightings[1].window.number, 20);
  // Window 20 was present at looks one to three and gone at the fourth.
  EXPECT_EQ(sightings[1].looks, 3);
  EXPECT_EQ(sightings[1].during, "launch");
}

}  // namespace
}  // namespace tavilune::kit
