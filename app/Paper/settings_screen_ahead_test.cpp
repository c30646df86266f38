#include "app/Paper/settings_screen_ahead.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Paper/testing/settings_windows.h"

namespace tavilune::app {
namespace settings_screen_ahead_test {
namespace {

// Settings windows opened on General, each kept.
struct Fixture : testing::SettingsWindows {
  std::vector<std::unique_ptr<SettingsWindowController>> windows;

  Fixture() { world.desktop.runUntilIdle(); }
  SettingsWindowController& open(std::shared_ptr<ui::CanvasText> text = nullptr) {
    windows.push_back(makeController(std::move(text)));
    windows.back()->show(paper::SettingsPane::general);
    world.desktop.runUntilIdle();
    return *windows.back();
  }
};

// Each step is a turn of its own: the measuring, the layout, then a band of
// the screen at a time, none of whose pictures is large enough to come from
// the memory prepared for the windows' own.
TEST(SettingsScreenAhead, TakesAStepATurn) {
  Fixture f;
  const double scale = 2;
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = scale}, f.makeController());
  ahead.start();
  EXPECT_EQ(ahead.measured(), nullptr);
  const std::size_t turns = f.world.desktop.runUntilIdle();
  ASSERT_TRUE(ahead.done());
  const double band = SettingsScreenAhead::bandHeight(paper::SettingsWindowView::width, scale);
  const double height = f.open().window()->style().contentForFrame(f.windows.back()->window()->frame()).height;
  EXPECT_EQ(turns, 1 + static_cast<std::size_t>(std::ceil(height / band)));
  EXPECT_LT(band * scale * paper::SettingsWindowView::width * scale * 4, 256 * 1024);
  EXPECT_FALSE(ahead.step());
}

// A window drawn with the store filled ahead draws what a window with its
// own draws, and shapes no word the screen made ahead had not shaped.
TEST(SettingsScreenAhead, TheWindowsFirstPictureFindsItsWordsShaped) {
  Fixture f;
  const double scale = 2;
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = scale}, f.makeController());
  ahead.start();
  f.world.desktop.runUntilIdle();
  ASSERT_TRUE(ahead.done());
  const std::size_t shaped = ahead.text()->layouts().size();
  EXPECT_GT(shaped, 10u);
  SettingsWindowController& warmed = f.open(ahead.text());
  const auto picture = warmed.host()->picture(scale)->pngBytes();
  EXPECT_EQ(ahead.text()->layouts().size(), shaped);
  EXPECT_EQ(f.open().host()->picture(scale)->pngBytes(), picture);
}

}  // namespace
}  // namespace settings_screen_ahead_test
}  // namespace tavilune::app
