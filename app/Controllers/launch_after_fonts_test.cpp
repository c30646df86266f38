#include "app/Controllers/launch_after_fonts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using std::chrono::milliseconds;

// The launch's texts come in a turn of their own, as soon as the fonts are
// found loaded, and at the cap at the latest.
TEST(LaunchAfterFonts, RunsOnceTheFontsAreLoadedOrAtTheCap) {
  const struct {
    const char* name;
    std::optional<milliseconds> loadedAt;
    milliseconds runsAt;
  } cases[] = {
      {"loaded before the launch", milliseconds(0), milliseconds(0)},
      // Found at the first look after.
      {"loaded meanwhile", milliseconds(7), milliseconds(8)},
      {"loaded at the cap", milliseconds(100), milliseconds(100)},
      {"never loaded", std::nullopt, milliseconds(100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::sim::Desktop desktop;
    const auto start = desktop.clock().uptime();
    int looks = 0;
    std::optional<platform::Nanoseconds> ranAt;
    LaunchAfterFonts launch(
        {.executor = desktop.executor(),
         .fontsLoaded =
             [&] {
               ++looks;
               return c.loadedAt && desktop.clock().uptime() - start >= *c.loadedAt;
             },
         .cap = milliseconds(100)},
        [&] {
          EXPECT_FALSE(ranAt.has_value());
          ranAt = desktop.clock().uptime() - start;
        });
    // Never in the launch's own turn.
    EXPECT_FALSE(ranAt.has_value());
    desktop.advance(milliseconds(300));
    ASSERT_TRUE(ranAt.has_value());
    EXPECT_EQ(*ranAt, c.runsAt);
    // No look after it ran.
    const int looked = looks;
    desktop.advance(milliseconds(50));
    EXPECT_EQ(looks, looked);
  }
}

TEST(LaunchAfterFonts, NeverRunsOnceGone) {
  platform::sim::Desktop desktop;
  bool ran = false;
  {
    LaunchAfterFonts launch({.executor = desktop.executor(), .fontsLoaded = [] { return true; }, .cap = milliseconds(100)},
                            [&] { ran = true; });
  }
  desktop.advance(milliseconds(300));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tavilune::app
