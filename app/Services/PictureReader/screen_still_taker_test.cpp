/*
 * Checks the taker at two levels: the static plan and cropped functions with plain values, and
 * whole takes against the simulated desktop's still service. The plan tests compare complete
 * requests, so a change to the source, the pixel size or the exclusions shows up. The whole takes
 * go through the take helper, which runs the desktop until idle, except for the test of delays,
 * which steps the clock itself. Composers set on the service decide what picture it answers.
 */
#include "app/Services/PictureReader/screen_still_taker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/desktop.h"
#include "platform/testing/task_answer.h"

namespace tavilune::app {
namespace screen_still_taker_test {
namespace {

using platform::ShareableContent;
using platform::StillRequest;

constexpr int32_t ownPid = 4242;

// The displays stand side by side and meet at x = 1440. Their scales differ, so the pixel size of
// a request also tells which display was chosen.
ShareableContent twoDisplays() {
  return {.displays = {{.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2},
                       {.id = 2, .frame = {1440, 0, 1000, 800}, .scale = 1}},
          .applications = {{.pid = 1001, .bundleID = "org.example.Notes"}, {.pid = ownPid, .bundleID = "app"}}};
}

TEST(ScreenStillTakerTest, PlansThePartOnTheDisplayShowingMostOfTheRectangle) {
  struct Case {
    const char* name;
    ui::Rect rectangle;
    std::optional<StillRequest> request;  // none: no display
    ui::Rect area{};
  };
  const std::vector<int32_t> ours{ownPid};
  // From x = 1400 to 1500, 40 points lie on the first display and 60 on the second, so the second
  // wins and its pixels equal its points. From 1390 to 1490 each has 50, and the first is kept,
  // asking 100 pixels at 2x. The negative size of {110, 205, -10, -5} is turned into {100, 200,
  // 10, 5} before anything is measured. A strip half a point wide is refused however tall it is,
  // and an edge that merely touches a display leaves no width.
  const Case cases[] = {
      {"10 by 5 points at 2x asks 20 by 10 pixels", {100, 200, 10, 5},
       StillRequest{.display = 1, .source = {100, 200, 10, 5}, .width = 20, .height = 10, .excludedPids = ours},
       {100, 200, 10, 5}},
      {"across two displays: the larger part, in its own points", {1400, 100, 100, 50},
       StillRequest{.display = 2, .source = {0, 100, 60, 50}, .width = 60, .height = 50, .excludedPids = ours},
       {1440, 100, 60, 50}},
      {"equal parts: the display listed first", {1390, 100, 100, 50},
       StillRequest{.display = 1, .source = {1390, 100, 50, 50}, .width = 100, .height = 100, .excludedPids = ours},
       {1390, 100, 50, 50}},
      {"a rectangle drawn up and left", {110, 205, -10, -5},
       StillRequest{.display = 1, .source = {100, 200, 10, 5}, .width = 20, .height = 10, .excludedPids = ours},
       {100, 200, 10, 5}},
      {"half points round away from zero", {0.25, 0, 10.25, 10.25},
       StillRequest{.display = 1, .source = {0.25, 0, 10.25, 10.25}, .width = 21, .height = 21, .excludedPids = ours},
       {0.25, 0, 10.25, 10.25}},
      {"off every display", {-500, -500, 100, 100}, std::nullopt},
      {"half a point on the display", {1439.5, 100, 0.5, 50}, std::nullopt},
      {"only touching the display", {1440 + 1000, 0, 30, 30}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plan = ScreenStillTaker::plan(twoDisplays(), c.rectangle, ownPid);
    ASSERT_EQ(plan.has_value(), c.request.has_value());
    // The cases without a display have no request to compare, and reading the plan would be
    // invalid.
    if (!plan) continue;
    EXPECT_EQ(plan->request, *c.request);
    EXPECT_EQ(plan->area, c.area);
  }
  // With no displays at all the plan ends before it looks at a first one.
  EXPECT_EQ(ScreenStillTaker::plan({}, {0, 0, 10, 10}, ownPid), std::nullopt);
}

// A scale of 0 would otherwise shrink the request to the one-pixel minimum; raised to 1, it asks
// 10 pixels for 10 points. This content lists no applications, so nothing is excluded even though
// a pid is given.
TEST(ScreenStillTakerTest, AScaleBelowOneCountsAsOne) {
  ShareableContent content{.displays = {{.id = 7, .frame = {0, 0, 800, 600}, .scale = 0}}};
  const auto plan = ScreenStillTaker::plan(content, {0, 0, 10, 5}, ownPid);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->request.width, 10);
  EXPECT_TRUE(plan->request.excludedPids.empty());
}

// The outcome of one take. Both fields stay empty when the task hasn't answered.
struct Taken {
  std::optional<StillFailure> failure;
  std::optional<Still> still;
};

Taken take(platform::sim::Desktop& desktop, ui::Rect rectangle) {
  ScreenStillTaker taker(desktop.screenStills(), desktop.workspace().ownPid());
  platform::testing::TaskAnswer<StillTaken> answer(desktop.executor(), taker.still(rectangle));
  desktop.runUntilIdle();
  Taken out;
  if (!answer.answer()) return out;
  if (const auto* failure = std::get_if<StillFailure>(&*answer.answer())) {
    out.failure = *failure;
  } else {
    // The Still is copied out of its shared pointer, so the result stays valid after the taker and
    // its answer are gone.
    out.still = *std::get<std::shared_ptr<Still>>(*answer.answer());
  }
  return out;
}

TEST(ScreenStillTakerTest, TakesTheStillOffTheMainThreadWithoutOurWindows) {
  platform::sim::Desktop desktop;
  std::optional<std::string> answeredOn;
  std::optional<std::string> lookedOn;
  // The composer works in two stages: the outer function runs when the screen is looked at and
  // returns an inner one that makes the picture later. The inner one therefore copies the request,
  // while the string it writes to lives in the test.
  desktop.screenStills().setComposer([&](const platform::ShareableDisplay&, const StillRequest& request) {
    // What the screen shows is taken on the main thread, where it lives.
    const platform::Queue* here = platform::Executor::currentSerialQueue();
    lookedOn = here ? here->name() : "the main thread";
    return [&answeredOn, request] {
      const platform::Queue* queue = platform::Executor::currentSerialQueue();
      answeredOn = queue ? queue->name() : "the main thread";
      // The pixels must fill the stated size, 20 × 10 × 4 = 800 bytes, or cropped would answer an
      // empty still and the image checks would fail.
      return platform::ScreenStill{
          .width = request.width, .height = request.height, .scale = 2,
          .pixels = std::vector<uint8_t>(static_cast<std::size_t>(request.width) * request.height * 4)};
    };
  });
  const Taken taken = take(desktop, {100, 200, 10, 5});
  ASSERT_TRUE(taken.still && taken.still->image);
  EXPECT_EQ(taken.still->image->width, 20);
  EXPECT_EQ(taken.still->area, (ui::Rect{100, 200, 10, 5}));
  EXPECT_EQ(answeredOn, std::string(platform::sim::ScreenStills::queueName));
  EXPECT_EQ(lookedOn, "the main thread");
  const std::vector<StillRequest> asked = desktop.screenStills().requests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].excludedPids, std::vector<int32_t>{desktop.workspace().ownPid()});
  EXPECT_FALSE(asked[0].showsCursor);
}

TEST(ScreenStillTakerTest, AStillLargerThanAskedIsCutToTheRectangleAsked) {
  platform::sim::Desktop desktop;
  // 2,000 × 1,000 pixels for 20 × 10, each pixel's blue its column and green its row.
  desktop.screenStills().setComposer([](const platform::ShareableDisplay&, const StillRequest&) {
    // The request is ignored on purpose, so the service answers far more than was asked.
    return [] {
      platform::ScreenStill huge{.width = 2000, .height = 1000, .scale = 2};
      huge.pixels.resize(std::size_t{2000} * 1000 * 4);
      for (std::size_t at = 0; at < huge.pixels.size(); at += 4) {
        // The column wraps at 256 in a byte, but the 20 columns that are kept lie below that and
        // can be compared directly.
        huge.pixels[at] = static_cast<uint8_t>((at / 4) % 2000);
        huge.pixels[at + 1] = static_cast<uint8_t>((at / 4) / 2000);
      }
      return huge;
    };
  });
  const Taken taken = take(desktop, {100, 200, 10, 5});
  ASSERT_TRUE(taken.still && taken.still->image);
  const platform::ScreenStill& image = *taken.still->image;
  EXPECT_EQ(image.width, 20);
  EXPECT_EQ(image.height, 10);
  ASSERT_EQ(image.pixels.size(), 20u * 10u * 4u);
  // The last pixel of the cut, column 19 of row 9, came from pixel 9 × 2,000 + 19 of the large
  // still. Had the rows been copied without skipping the rest of each source row, it would hold
  // column 199 and row 0.
  EXPECT_EQ(image.pixels[(9 * 20 + 19) * 4], 19);
  EXPECT_EQ(image.pixels[(9 * 20 + 19) * 4 + 1], 9);

  // A still no larger than asked stays as it is; one shorter than its size says is empty.
  const platform::ScreenStill small{.width = 4, .height = 2, .scale = 1, .pixels = std::vector<uint8_t>(32, 7)};
  EXPECT_EQ(ScreenStillTaker::cropped(small, 20, 10).pixels, small.pixels);
  // This size calls for 400,000,000 bytes and there are 64.
  const platform::ScreenStill lying{.width = 10000, .height = 10000, .scale = 1, .pixels = std::vector<uint8_t>(64)};
  EXPECT_EQ(ScreenStillTaker::cropped(lying, 20, 10).width, 0);
}

TEST(ScreenStillTakerTest, ServiceErrorsAndMissingDisplaysFail) {
  {
    platform::sim::Desktop desktop;
    desktop.screenStills().failContent("the service is busy");
    EXPECT_EQ(take(desktop, {0, 0, 10, 10}).failure, StillFailure::failed);
    // After a failed listing there is nothing to plan from, so no still is requested.
    EXPECT_TRUE(desktop.screenStills().requests().empty());
  }
  {
    platform::sim::Desktop desktop;
    desktop.screenStills().failStill("no picture");
    EXPECT_EQ(take(desktop, {0, 0, 10, 10}).failure, StillFailure::failed);
  }
  {
    platform::sim::Desktop desktop;
    // Displays that can't be listed count as a service failure, not as a missing display.
    desktop.screens().failListing(true);
    EXPECT_EQ(take(desktop, {0, 0, 10, 10}).failure, StillFailure::failed);
  }
  {
    platform::sim::Desktop desktop;
    // Here the listing succeeds and the rectangle lies beyond it, which gives the other failure.
    EXPECT_EQ(take(desktop, {5000, 5000, 10, 10}).failure, StillFailure::noDisplay);
  }
}

TEST(ScreenStillTakerTest, WaitsForASlowServiceOnTheClock) {
  platform::sim::Desktop desktop;
  desktop.screenStills().setDelays(std::chrono::milliseconds(30), std::chrono::milliseconds(200));
  ScreenStillTaker taker(desktop.screenStills(), desktop.workspace().ownPid());
  platform::testing::TaskAnswer<StillTaken> answer(desktop.executor(), taker.still({0, 0, 10, 10}));
  // The two delays follow one another, 30 + 200 = 230 ms, so one millisecond before that there is
  // no answer yet.
  desktop.advance(std::chrono::milliseconds(229));
  EXPECT_FALSE(answer.answer());
  desktop.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(answer.answer());
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<Still>>(*answer.answer()));
}

}  // namespace
}  // namespace screen_still_taker_test
}  // namespace tavilune::app
