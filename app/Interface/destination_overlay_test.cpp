// Destination Mode's overlay on the simulated desktop: which panels stand
// where for each scene, on one screen or several, the lasso catcher's
// presses, and the pointer followed outside picking.
#include "app/Interface/destination_overlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "app/Interface/testing/overlay_world.h"
#include "ui/cairo_canvas.h"

namespace tavilune::app {
namespace destination_overlay_test {
namespace {

using namespace std::chrono_literals;
using kit::FormMark;
using kit::FormScene;

// No look watch is handed in, so the overlay watches the preferences itself, which the tone test
// relies on.
struct Fixture : testing::OverlayWorld {
  DestinationOverlay overlay{{.windows = desktop.windowServer(),
                              .screens = desktop.screens(),
                              .executor = desktop.executor(),
                              .mouse = desktop.pointer(),
                              .preferences = preferences,
                              .appearance = desktop.appearance(),
                              .measurer = measurer}};
  std::vector<ui::Point> pointed;

  Fixture() {
    // The handler takes an optional, but the overlay always passes a point, so it is unwrapped
    // without a test.
    overlay.onPoint = [this](std::optional<ui::Point> p) { pointed.push_back(*p); };
    record(overlay);
  }
};

FormMark mark(ui::Rect frame) {
  return FormMark{.id = "f1", .frame = frame, .legend = FormMark::Number{1}, .state = FormMark::Planned{}};
}

// On the 900-point main screen this window runs from y = 100 to 500 counted from the top, which is
// 400 to 800 in the panels' points.
FormScene scene(bool picking, bool hidden, std::optional<ui::Rect> rectangle = std::nullopt,
                std::optional<ui::Point> corner = std::nullopt) {
  return {.windowFrame = {100, 100, 600, 400},
          .marks = {mark({150, 160, 200, 24})},
          .isPicking = picking,
          .rectangle = rectangle,
          .corner = corner,
          .isHidden = hidden};
}

// The catcher and the pointer timer are never on together, and hiding turns both off. The pointing
// row carries a rectangle to show that, outside picking, it is not drawn.
TEST(DestinationOverlay, EachSceneSetsItsPanelsAndItsInput) {
  const struct Row {
    const char* name;
    FormScene scene;
    bool catcherUp, pointing, lasso, corner, drawn;
  } rows[] = {
      {"picking with a rectangle and its corner", scene(true, false, ui::Rect{120, 120, 50, 40}, ui::Point{170, 160}),
       true, false, true, true, true},
      {"picking with a held rectangle", scene(true, false, ui::Rect{120, 120, 50, 40}), true, false, true, false,
       true},
      {"picking before a rectangle", scene(true, false), true, false, false, false, true},
      {"pointing", scene(false, false, ui::Rect{120, 120, 50, 40}), false, true, false, false, true},
      {"hidden", scene(false, true), false, false, false, false, false},
      {"picking but hidden", scene(true, true, ui::Rect{120, 120, 50, 40}), false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts with nothing built, so the scene alone accounts for what stands.
    Fixture f;
    f.overlay.show(row.scene);
    testing::OverlayWorld::expectStanding(f.overlay.drawingPanel(), f.overlay.catcher(), row.catcherUp);
    EXPECT_EQ(f.overlay.isPointing(), row.pointing);
    testing::OverlayWorld::expectShows(f.overlay.host(), row.lasso, row.corner, row.drawn);
  }
}

// The upper screen covers y = -1080 to 0 in the scene's points, so this window lies wholly on it.
TEST(DestinationOverlay, AWindowOnTheScreenAboveDrawsOnThatScreen) {
  Fixture f;
  f.twoScreens();
  f.overlay.show({.windowFrame = {100, -900, 400, 300}, .marks = {mark({150, -850, 200, 24})}, .isPicking = true});
  EXPECT_EQ(f.overlay.drawingPanel()->frame(), (platform::Rect{0, 900, 1920, 1080}));
  // Inside the panel y grows by 1080: the mark's -850 becomes 230, and the window's -900 becomes
  // 180.
  EXPECT_EQ(f.overlay.host().marks.at(0).frame, (ui::Rect{150, 230, 200, 24}));
  EXPECT_EQ(f.overlay.host().reading, (ui::Rect{100, 180, 400, 300}));
  // Counted from below, the window's bottom edge is 900 + 900 - 300 = 1500.
  EXPECT_EQ(f.overlay.catcher()->panel()->frame(), (platform::Rect{100, 1500, 400, 300}));
}

TEST(DestinationOverlay, AWindowAcrossTwoScreensDrawsOnItsLargerPartAndIsCaughtWhole) {
  Fixture f;
  f.twoScreens();
  // 200 points above the main screen's top edge, 100 on it.
  f.overlay.show({.windowFrame = {100, -200, 400, 300}, .marks = {mark({150, 50, 200, 24})}, .isPicking = true});
  EXPECT_EQ(f.overlay.drawingPanel()->frame(), (platform::Rect{0, 900, 1920, 1080}));
  // A mark on the main screen lies below the panel, out of sight.
  EXPECT_EQ(f.overlay.host().marks.at(0).frame, (ui::Rect{150, 1130, 200, 24}));
  // 900 + 200 - 300 = 800: the catcher starts below the border between the screens at 900 and ends
  // at 1100, so a press on either part is caught.
  EXPECT_EQ(f.overlay.catcher()->panel()->frame(), (platform::Rect{100, 800, 400, 300}));
}

TEST(DestinationOverlay, AWindowOnNoScreenDrawsOnTheFirstAndNoScreenKeepsWhatShows) {
  Fixture f;
  f.twoScreens();
  // Neither screen touches this window, and the first one is taken instead.
  f.overlay.show({.windowFrame = {5000, 5000, 100, 100}});
  EXPECT_EQ(f.overlay.drawingPanel()->frame(), (platform::Rect{0, 0, 1440, 900}));

  f.overlay.show(scene(true, false));
  // Without displays the next show finds no screen and returns early, so although its scene is
  // hidden, the catcher and the one mark from the show before remain.
  f.desktop.screens().setDisplays({});
  f.overlay.show(scene(false, true));
  EXPECT_TRUE(f.overlay.catcher()->panel()->isVisible());
  EXPECT_EQ(f.overlay.host().marks.size(), 1u);
}

TEST(DestinationOverlay, ThePointerIsReportedOnlyWhenItMovesAPoint) {
  Fixture f;
  f.desktop.pointer().moveTo({300, 700});  // (300, 200) from the top
  f.overlay.show(scene(false, false));
  f.desktop.advance(120ms);
  // Now at (300.5, 200.75) from the top: less than a point on both axes from the reported (300,
  // 200), so this tick says nothing.
  f.desktop.pointer().moveTo({300.5, 699.25});
  f.desktop.advance(120ms);
  // Only one point from the last sample but 1.5 from the last report, which is what counts.
  f.desktop.pointer().moveTo({301.5, 699.25});
  f.desktop.advance(120ms);
  // A move of exactly one point, from 200.75 to 201.75, is enough, as only less than a point is
  // held back.
  f.desktop.pointer().moveTo({301.5, 698.25});
  f.desktop.advance(120ms);
  EXPECT_EQ(f.pointed, (std::vector<ui::Point>{{300, 200}, {301.5, 200.75}, {301.5, 201.75}}));

  // After a hide the first tick reports again, moved or not.
  f.overlay.hide();
  // Two beats' worth of time passes with no report, so the timer is really gone.
  f.desktop.advance(240ms);
  EXPECT_EQ(f.pointed.size(), 3u);
  f.overlay.show(scene(false, false));
  f.desktop.advance(120ms);
  EXPECT_EQ(f.pointed.size(), 4u);
  EXPECT_EQ(f.pointed.back(), (ui::Point{301.5, 201.75}));
}

// A second show keeps the running timer and its beat.
TEST(DestinationOverlay, ShowingAgainKeepsTheOneTimer) {
  Fixture f;
  f.overlay.show(scene(false, false));
  f.desktop.advance(120ms);
  ASSERT_EQ(f.pointed.size(), 1u);
  f.desktop.advance(60ms);
  // This show comes at 180 ms, halfway between ticks. The kept timer fires at 240 ms, when the
  // test looks; one started anew would not fire before 300 ms.
  f.overlay.show(scene(false, false));
  // Moved so that the second tick has something to report.
  f.desktop.pointer().moveTo({40, 40});
  f.desktop.advance(60ms);
  EXPECT_EQ(f.pointed.size(), 2u);
}

TEST(DestinationOverlay, TheCatcherTurnsPressesIntoDragsInAccessibilityPoints) {
  Fixture f;
  f.overlay.show(scene(true, false));
  platform::sim::Pointer& pointer = f.desktop.pointer();
  pointer.moveTo({200, 700});
  EXPECT_EQ(pointer.cursor(), platform::Cursor::crosshair);
  // A press that stays within the slop is a click, with no drag told.
  EXPECT_TRUE(pointer.down({200, 700}));
  pointer.drag({203, 700});
  pointer.up({203, 700});
  EXPECT_TRUE(f.dragged.empty());
  ASSERT_EQ(f.released.size(), 1u);
  // The click carries the point of the press, (200, 900 - 700), and not the point of the release
  // three points to the right.
  EXPECT_EQ(f.released[0], kit::RectangleDrag::Ended(kit::RectangleDrag::Click{{200, 200}}));

  f.dragOnceAcrossTheWindow();
  ASSERT_EQ(f.dragged.size(), 1u);

  // Out of picking the catcher goes and a drag in progress with it.
  pointer.down({200, 700});
  // The button is still down when picking ends, so the drag has to be cancelled here rather than
  // by a release.
  f.overlay.show(scene(false, false));
  EXPECT_FALSE(f.overlay.catcher()->panel()->isVisible());
  EXPECT_FALSE(f.overlay.catcher()->input()->drag.start.has_value());
}

TEST(DestinationOverlay, TheDrawingPanelWearsTheBarsTone) {
  Fixture f;
  f.overlay.show(scene(false, false));
  EXPECT_EQ(f.overlay.drawingPanel()->appearance(), std::nullopt);
  f.desktop.defaults().setString("tavilune.settings.look.v1", "darkGlass");
  // The preference change is delivered by pending work, so it must run before the panel is asked.
  f.desktop.runUntilIdle();
  EXPECT_EQ(f.overlay.drawingPanel()->appearance(), "DarkAqua");
  EXPECT_EQ(f.overlay.catcher()->panel()->appearance(), std::nullopt);
}

TEST(DestinationOverlay, HidingOrdersBothOutAndEmptiesTheMarks) {
  Fixture f;
  f.overlay.hide();  // before any show: nothing is built
  // The marks cannot be checked yet: host() may be read only after a show has filled it.
  EXPECT_EQ(f.overlay.drawingPanel(), nullptr);
  f.overlay.show(scene(true, false, ui::Rect{120, 120, 50, 40}));
  f.overlay.hide();
  EXPECT_FALSE(f.overlay.drawingPanel()->isVisible());
  EXPECT_FALSE(f.overlay.catcher()->panel()->isVisible());
  EXPECT_EQ(f.overlay.host(), kit::FormMarksView({}, std::nullopt, std::nullopt));
  EXPECT_FALSE(f.overlay.isPointing());
}

// A picture of the screen shows the marks where they stand over the window.
TEST(DestinationOverlay, APictureOfTheScreenShowsTheMarks) {
  Fixture f;
  ui::ScreenPicture screen(f.desktop.windowServer());
  // The content is registered before the panel exists, and the overlay must still be drawn once it
  // is shown.
  f.overlay.showOn(screen);
  // The cap of the mark at (150, 160, 200, 24) stands above its top right.
  const platform::Rect cap{350 - 9 - 22, 900 - 160 + 1, 22, 22};
  const auto before = screen.picture(cap, 1);
  f.overlay.show(scene(false, false));
  const auto after = screen.picture(cap, 1);
  // Pixel (11, 11) is the middle of the 22-point cap at scale 1.
  const ui::RGBA was = before->pixel(11, 11), is = after->pixel(11, 11);
  EXPECT_GT(std::abs(was.red - is.red) + std::abs(was.green - is.green) + std::abs(was.blue - is.blue), 0.1);
  f.overlay.hide();
  // With the panel hidden, the pixel must match the first picture exactly.
  const ui::RGBA gone = screen.picture(cap, 1)->pixel(11, 11);
  EXPECT_EQ(gone, was);
}

}  // namespace
}  // namespace destination_overlay_test
}  // namespace tavilune::app
