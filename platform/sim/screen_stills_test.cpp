/*
 * Checks the simulated still service through a whole Desktop. Each test passes a callback that
 * stores the answer, runs the desktop until it is idle, and only then looks at what arrived. The
 * answer is a variant, so success and error are told apart by the type it holds.
 */
#include "platform/sim/screen_stills.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace screen_stills_test {
namespace {

TEST(ScreenStillsTest, ListsDisplaysFromTheMainDisplaysTopEdgeAndTheRunningApplications) {
  Desktop desktop;
  desktop.screens().setDisplays({
      {.id = 1, .frame = {0, 0, 1440, 900}, .isMain = true, .backingScale = 2},
      // Above and to the right of the main display, in the screens' upward space.
      {.id = 2, .frame = {1440, 600, 1000, 800}, .backingScale = 1},
  });
  std::optional<std::variant<ShareableContent, ScreenStillError>> answer;
  desktop.screenStills().shareableContent([&](auto given) { answer = std::move(given); });
  // The callback must not have run yet, because callers may count on the request returning before
  // its answer comes.
  EXPECT_FALSE(answer) << "never answered inline";
  desktop.runUntilIdle();
  ASSERT_TRUE(answer && std::holds_alternative<ShareableContent>(*answer));
  const ShareableContent& content = std::get<ShareableContent>(*answer);
  // The second display's top is at 600 + 800 = 1400, which is 500 above the main display's 900, so
  // its y becomes -500.
  EXPECT_EQ(content.displays, (std::vector<ShareableDisplay>{{.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2},
                                                             {.id = 2, .frame = {1440, -500, 1000, 800}, .scale = 1}}));
  ASSERT_FALSE(content.applications.empty());
  EXPECT_EQ(content.applications.front().pid, desktop.workspace().ownPid());
}

TEST(ScreenStillsTest, AStillWithoutAComposerIsBlackAndAnUnknownDisplayIsAnError) {
  Desktop desktop;
  std::optional<std::variant<ScreenStill, ScreenStillError>> still;
  // Four pixels across a source two points wide give the scale of 2 expected below.
  desktop.screenStills().still({.display = 1, .source = {0, 0, 2, 1}, .width = 4, .height = 2},
                               [&](auto given) { still = std::move(given); });
  desktop.runUntilIdle();
  ASSERT_TRUE(still && std::holds_alternative<ScreenStill>(*still));
  const ScreenStill& black = std::get<ScreenStill>(*still);
  EXPECT_EQ(black.scale, 2);
  // 4 × 2 pixels of four bytes each make 32 bytes, all zero but the last of each pixel.
  EXPECT_EQ(black.pixels, (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                                                0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));

  still.reset();
  // The size is valid, so the unknown display 9 is the sole cause of the error.
  desktop.screenStills().still({.display = 9, .source = {0, 0, 2, 1}, .width = 4, .height = 2},
                               [&](auto given) { still = std::move(given); });
  desktop.runUntilIdle();
  ASSERT_TRUE(still);
  EXPECT_TRUE(std::holds_alternative<ScreenStillError>(*still));
}

}  // namespace
}  // namespace screen_stills_test
}  // namespace tavilune::platform::sim
