// The capture overlay on the simulated desktop: which panels stand where for
// each scene, on one screen or across two, the frames set once, the held
// rectangle, hiding, and the tone following the bar's look.
#include "app/Interface/capture_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Interface/testing/overlay_world.h"

namespace tavilune::app {
namespace capture_overlay_test {
namespace {

using kit::CaptureMark;
using kit::CaptureScene;

// The world is a base, so its desktop, preferences and measurer are built before the overlay that
// refers to them and destroyed after it.
struct Fixture : testing::OverlayWorld {
  CaptureOverlay overlay{{.windows = desktop.windowServer(),
                          .screens = desktop.screens(),
                          .preferences = preferences,
                          .appearance = desktop.appearance(),
                          .measurer = measurer}};

  Fixture() { record(overlay); }
};

// The window spans (100, 100) to (700, 500) with y counted down from the top, and the one mark
// lies inside it. Rectangle and corner stay unset unless a test gives them.
CaptureScene scene(bool picking, bool hidden, std::optional<ui::Rect> rectangle = std::nullopt,
                   std::optional<ui::Point> corner = std::nullopt) {
  return {.window = {100, 100, 600, 400},
          .marks = {CaptureMark{.id = "v1", .frame = {150, 160, 200, 24}, .number = 1}},
          .picking = picking,
          .rectangle = rectangle,
          .corner = corner,
          .isHidden = hidden};
}

TEST(CaptureOverlay, EachSceneSetsItsPanels) {
  // A held rectangle is drawn even when picking is over, while a corner needs a rectangle to
  // belong to. In the last row hiding wins over picking: the catcher stays away and the rectangle
  // is not drawn.
  const struct Row {
    const char* name;
    CaptureScene scene;
    bool catcherUp, lasso, corner, drawn;
  } rows[] = {
      {"nothing yet", scene(true, false), true, false, false, true},
      {"picking with a rectangle and its corner", scene(true, false, ui::Rect{120, 120, 50, 40}, ui::Point{170, 160}),
       true, true, true, true},
      {"a held rectangle while reading", scene(false, false, ui::Rect{120, 120, 50, 40}), false, true, false, true},
      {"a corner without a rectangle", scene(true, false, std::nullopt, ui::Point{170, 160}), true, false, false,
       true},
      {"marks without the catcher", scene(false, false), false, false, false, true},
      {"hidden", scene(true, true, ui::Rect{120, 120, 50, 40}), false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh overlay for each row keeps panels and marks of an earlier scene from passing for
    // this one's.
    Fixture f;
    f.overlay.show(row.scene);
    testing::OverlayWorld::expectStanding(f.overlay.drawingPanel(), f.overlay.catcher(), row.catcherUp);
    testing::OverlayWorld::expectShows(f.overlay.host(), row.lasso, row.corner, row.drawn);
  }
}

// The window runs from y = -200 to 100, so two thirds of it lie on the upper screen, and the
// drawing panel goes there.
TEST(CaptureOverlay, AWindowAcrossTwoScreensDrawsOnItsLargerPartAndIsCaughtWhole) {
  Fixture f;
  f.twoScreens();
  // 200 points above the main screen's top edge, 100 on it.
  f.overlay.show({.window = {100, -200, 400, 300},
                  .marks = {CaptureMark{.id = "v1", .frame = {150, 50, 200, 24}, .number = 1}},
                  .picking = true});
  EXPECT_EQ(f.overlay.drawingPanel()->frame(), (platform::Rect{0, 900, 1920, 1080}));
  // A mark on the main screen lies below the panel, out of sight.
  EXPECT_EQ(f.overlay.host().marks.at(0).frame, (ui::Rect{150, 1130, 200, 24}));
  // The upper screen's top is at y = -1080, so the window's top at -200 becomes -200 + 1080 = 880
  // inside the panel.
  EXPECT_EQ(f.overlay.host().reading, (ui::Rect{100, 880, 400, 300}));
  // The catcher follows the window and not the screen: its bottom edge is 900 - (-200) - 300 = 800
  // counted from below, so it reaches 100 points into the main screen.
  EXPECT_EQ(f.overlay.catcher()->panel()->frame(), (platform::Rect{100, 800, 400, 300}));
}

// A panel that lies where it should is not set again: a drag's every event
// shows a scene.
TEST(CaptureOverlay, TwoShowsSetTheFramesOnce) {
  Fixture f;
  f.overlay.show(scene(true, false));
  // Spoiling the alpha proves that the second show still restores it, even though it leaves the
  // frame alone.
  f.overlay.drawingPanel()->setAlpha(0.5);
  // The first show has to build and place the panels, so the counts start again after it.
  f.desktop.windowServer().resetCounts();
  f.overlay.show(scene(true, false, ui::Rect{120, 120, 50, 40}, ui::Point{170, 160}));
  EXPECT_EQ(f.desktop.windowServer().counts().framesSet, 0);
  EXPECT_EQ(f.desktop.windowServer().counts().panelsBuilt, 0);
  EXPECT_EQ(f.overlay.drawingPanel()->alpha(), 1);
  EXPECT_TRUE(f.overlay.drawingPanel()->isVisible());
}

TEST(CaptureOverlay, TheCatcherReportsTheDragAndItsReleaseAndHidingClearsIt) {
  Fixture f;
  f.overlay.show(scene(true, false));
  f.dragOnceAcrossTheWindow();
  ASSERT_EQ(f.dragged.size(), 1u);

  platform::sim::Pointer& pointer = f.desktop.pointer();
  // The button stays down from here on. Panel points count up from the bottom of a 900-point
  // screen, so (200, 700) is (200, 200) in the scene's points, well inside the window.
  pointer.down({200, 700});
  pointer.drag({260, 640});
  // Picking is still on in this scene, so hiding alone must take the catcher away and drop the
  // unfinished drag.
  f.overlay.show(scene(true, true));
  EXPECT_FALSE(f.overlay.catcher()->panel()->isVisible());
  EXPECT_FALSE(f.overlay.catcher()->input()->drag.start.has_value());
}

TEST(CaptureOverlay, HidingOrdersBothOutAndEmptiesTheMarks) {
  Fixture f;
  f.overlay.hide();  // before any show: nothing is built
  EXPECT_EQ(f.overlay.drawingPanel(), nullptr);
  f.overlay.show(scene(true, false, ui::Rect{120, 120, 50, 40}));
  f.overlay.hide();
  EXPECT_FALSE(f.overlay.drawingPanel()->isVisible());
  EXPECT_FALSE(f.overlay.catcher()->panel()->isVisible());
  // The marks must go as well as the panel, or the old ones could show when the panel comes back.
  EXPECT_EQ(f.overlay.host(), kit::CaptureMarksView{});
}

TEST(CaptureOverlay, TheDrawingPanelWearsTheBarsTone) {
  Fixture f;
  f.overlay.show(scene(false, false));
  EXPECT_EQ(f.overlay.drawingPanel()->appearance(), std::nullopt);
  f.desktop.defaults().setString("tavilune.settings.look.v1", "darkGlass");
  // The changed look reaches the panel through the desktop's pending work, which has to run before
  // the tone is read.
  f.desktop.runUntilIdle();
  EXPECT_EQ(f.overlay.drawingPanel()->appearance(), "DarkAqua");
  f.desktop.defaults().setString("tavilune.settings.look.v1", "light");
  f.desktop.runUntilIdle();
  EXPECT_EQ(f.overlay.drawingPanel()->appearance(), "Aqua");
  // The tone is put on the drawing panel only; the catcher keeps no appearance of its own.
  EXPECT_EQ(f.overlay.catcher()->panel()->appearance(), std::nullopt);
}

}  // namespace
}  // namespace capture_overlay_test
}  // namespace tavilune::app
