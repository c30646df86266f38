#include "app/Interface/picture_warmer.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune::app {
namespace {

TEST(PictureWarmer, PreparesThePilesTwoWindowsAndTheSettingsWindowAtTheDisplaysScale) {
  struct Case {
    std::string name;
    platform::Display display;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"a laptop's display at 2×", {.visible = {0, 0, 1440, 875}, .backingScale = 2},
       (2 * 2880 * 1750 + 1240 * 1750) * 4},
      {"a display at 1×", {.visible = {0, 0, 1920, 1055}, .backingScale = 1}, (2 * 1920 * 1055 + 620 * 1055) * 4},
      {"narrower than the settings window", {.visible = {0, 0, 400, 300}, .backingScale = 1},
       (2 * 400 * 300 + 400 * 300) * 4},
      {"a wall of pixels is held to the bound", {.visible = {0, 0, 6016, 3384}, .backingScale = 2},
       PictureWarmer::kMostBytes},
      {"a display with no visible frame", {.visible = {0, 0, 0, 0}, .backingScale = 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureWarmer::bytesFor(c.display), c.bytes);
  }
}

}  // namespace
}  // namespace tavilune::app
