/*
 * Checks that the level asked for is kept apart from the level the window gets, with the
 * unseen-windows mode off and on. The first test drives NotifPanelLevel on a bare simulated
 * window, and the second reads the levels of the panel, shadow and finder in a whole panels world.
 */
#include "app/Interface/notif_panel_level.h"

#include <gtest/gtest.h>

#include "app/Interface/testing/panels_world.h"
#include "platform/sim/windows.h"

namespace tavilune::app {
namespace notif_panel_level_test {
namespace {

TEST(NotifPanelLevel, KeepsTheLevelAskedForWhileTheUnseenModeLowersTheWindows) {
  platform::sim::WindowServer server;
  const kit::UnseenWindows::Band band = kit::UnseenWindows::band(server);
  const struct Case {
    const char* what;
    int64_t asked;
    bool unseen;
    int64_t level;
  } cases[] = {
      {"the status level, mode off", 25, false, 25},
      {"a low level, mode off", 8, false, 8},
      {"the status level, mode on", 25, true, band.level()},
      {"a low level, mode on", 8, true, band.lowest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto window = server.makePanel({});
    // Built with 25 in all cases, so the cases asking for 8 pass only if set() replaces both the
    // kept level and the window's.
    NotifPanelLevel level(*window, c.unseen ? std::optional(band) : std::nullopt, 25);
    level.set(c.asked);
    EXPECT_EQ(level.askedLevel(), c.asked);
    EXPECT_EQ(window->level(), c.level);
    EXPECT_EQ(level.level(), c.level);
  }
}

TEST(NotifPanelLevel, TheBarsWindowsAskForTheStatusLevelAndSinkUnderTheUnseenMode) {
  for (const bool unseen : {false, true}) {
    SCOPED_TRACE(unseen ? "unseen" : "seen");
    testing::PanelsWorld w;
    const kit::UnseenWindows::Band band = kit::UnseenWindows::band(w.desktop.windowServer());
    // Set before make(), since a NotifPanelLevel takes its band at construction and has no way to
    // change it later.
    if (unseen) w.unseenWindows = band;
    w.make();
    w.showTheBar();
    const int64_t status = w.desktop.windowServer().level(platform::WindowLevelKey::statusBar);
    for (const NotifPanelLevel* level : {&w.panels->panelLevel(), &w.panels->shadowLevel(), &w.panels->finderLevel()}) {
      EXPECT_EQ(level->askedLevel(), status);
      EXPECT_EQ(level->level(), unseen ? band.level() : status);
    }
    // Read from the window itself, not through NotifPanelLevel.
    EXPECT_EQ(w.panels->panel().level(), unseen ? band.level() : status);
  }
}

}  // namespace
}  // namespace notif_panel_level_test
}  // namespace tavilune::app
