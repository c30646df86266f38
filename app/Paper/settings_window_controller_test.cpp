#include "app/Paper/settings_window_controller.h"

#include <gtest/gtest.h>

#include "app/Paper/settings_screen_ahead.h"
#include "app/Paper/testing/settings_windows.h"
#include "platform/sim/application.h"
#include "platform/sim/our_windows.h"
#include "platform/pointer_events.h"
#include "platform/sim/screens.h"
#include "platform/sim/window.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app {
namespace settings_window_controller_test {
namespace {

namespace SI = paper::ShortcutsIntents;
using paper::ShortcutAction;

// The settings window over the real adapter on the stepped desktop.
struct Fixture : testing::SettingsWindows {
  std::unique_ptr<SettingsWindowController> controller;

  SettingsWindowController& make(SettingsWindowController::Head head = SettingsWindowController::Head::toolbar,
                                 std::shared_ptr<ui::CanvasText> text = nullptr) {
    controller = makeController(std::move(text), head);
    return *controller;
  }
  std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const auto& line : world.journalled())
      if (line.starts_with("settings.")) out.push_back(line);
    return out;
  }
  void beginRecording(ShortcutAction action) {
    world.adapter().send(paper::ShortcutsIntent{SI::BeginRecording{action}});
    world.desktop.runUntilIdle();
  }
  bool hotKeysHeld() { return !world.wiring.center().held().empty(); }
};

// What a layout asks its measurer, counted: how much of the screen it lays out.
struct CountingMeasurer final : ui::TextMeasurer {
  ui::FakeTextMeasurer measurer;
  mutable int asked = 0;
  double advance(const ui::TextRun& run) const override {
    ++asked;
    return measurer.advance(run);
  }
  ui::LineMetrics lineMetrics(double size, ui::FontWeight weight) const override {
    ++asked;
    return measurer.lineMetrics(size, weight);
  }
  ui::WrappedText wrap(const ui::AttributedText& text, double width, std::optional<int> lineLimit) const override {
    ++asked;
    return measurer.wrap(text, width, lineLimit);
  }
};

// The warming before the screen made ahead is first laid out is a small part
// of the screen's layout, so its turn stays short and the screen's own finds
// the layout's first use taken.
TEST(SettingsWindowController, WarmingTheLayoutLaysOutAFewPiecesOfTheScreen) {
  Fixture f;
  SettingsWindowController& controller = f.make();
  CountingMeasurer warming, screen;
  controller.warmLayoutAhead(warming);
  (void)controller.measureAhead(screen);
  EXPECT_GT(warming.asked, 0);
  EXPECT_LT(warming.asked * 4, screen.asked);
}

TEST(SettingsWindowController, OpensOnAPaneAndKeepsOneWindow) {
  Fixture f;
  auto& c = f.make();
  c.show(std::nullopt);
  f.world.desktop.runUntilIdle();
  platform::TitledWindow* first = c.window();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_DOUBLE_EQ(first->frame().width, 620);
  c.show(paper::SettingsPane::shortcuts);
  f.world.desktop.runUntilIdle();
  EXPECT_EQ(c.window(), first);
  EXPECT_EQ(f.world.adapter().pane().value(), paper::SettingsPane::shortcuts);
  EXPECT_EQ(f.opened(), (std::vector<std::string>{"settings.open head=toolbar pane=General",
                                                  "settings.pane pane=Shortcuts",
                                                  "settings.open head=toolbar pane=Shortcuts"}));
}

TEST(SettingsWindowController, AvailableHeightKeepsTheMarginAndAFloor) {
  struct Case {
    double visible;
    SettingsWindowController::Head head;
    double available;
  };
  const Case cases[] = {{700, SettingsWindowController::Head::toolbar, 624},
                        {300, SettingsWindowController::Head::toolbar, 320},
                        {700, SettingsWindowController::Head::inContent, 676}};
  for (const Case& row : cases) {
    Fixture f;
    auto& c = f.make(row.head);
    platform::Display screen;
    screen.visible = {0, 0, 1000, row.visible};
    EXPECT_EQ(c.availableHeight(screen), row.available);
  }
}

TEST(SettingsWindowController, SwitchingPanesKeepsTheTopLeftCorner) {
  Fixture f;
  auto& c = f.make();
  c.show(paper::SettingsPane::shortcuts);
  f.world.desktop.runUntilIdle();
  const platform::Rect before = c.window()->targetFrame();
  f.world.adapter().setPane(paper::SettingsPane::privacy);
  f.world.desktop.runUntilIdle();
  f.world.desktop.advance(std::chrono::seconds(1));
  const platform::Rect after = c.window()->targetFrame();
  EXPECT_NE(after.height, before.height);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
}

// Closing ends a recording, so the hot keys come back before the close is journalled.
TEST(SettingsWindowController, ClosingWhileRecordingGivesTheKeysBack) {
  Fixture f;
  auto& c = f.make();
  c.show(paper::SettingsPane::shortcuts);
  f.world.desktop.runUntilIdle();
  f.beginRecording(ShortcutAction::showFlow);
  EXPECT_EQ(f.world.adapter().shortcuts().value().recording, ShortcutAction::showFlow);
  EXPECT_TRUE(f.world.manager.isRecording());
  EXPECT_FALSE(f.hotKeysHeld());
  c.window()->close();
  f.world.desktop.runUntilIdle();
  EXPECT_EQ(f.world.adapter().shortcuts().value().recording, std::nullopt);
  EXPECT_FALSE(f.world.manager.isRecording());
  EXPECT_TRUE(f.hotKeysHeld());
  EXPECT_EQ(f.opened().back(), "settings.close");
}

// In the unseen-windows mode the window comes forward without the keyboard;
// a recording begun there would keep every key released and let ⌘V through
// for nothing, so the recorder ends it at once and the hot keys come back.
TEST(SettingsWindowController, ARecordingInAWindowWithoutKeysEndsAtOnce) {
  for (bool unseen : {false, true}) {
    SCOPED_TRACE(unseen ? "unseen windows" : "as usual");
    Fixture f;
    if (unseen) f.unseenLevel = 8;
    auto& c = f.make();
    c.show(paper::SettingsPane::shortcuts);
    f.world.desktop.runUntilIdle();
    EXPECT_EQ(c.window()->isKey(), !unseen);
    f.beginRecording(ShortcutAction::showFlow);
    f.world.desktop.runUntilIdle();
    EXPECT_EQ(f.world.adapter().shortcuts().value().recording.has_value(), !unseen);
    EXPECT_EQ(f.world.manager.isRecording(), !unseen);
    EXPECT_EQ(f.hotKeysHeld(), unseen);
    if (unseen) {
      EXPECT_EQ(c.window()->level(), 8);
    }
  }
}

// The wheel scrolls the pane area under the pointer, point for point or a
// notch at a time, never past either end, and not from over the switcher;
// the scroll shows in the next drawing with the top fade over it.
TEST(SettingsWindowController, TheWheelScrollsThePaneArea) {
  Fixture f;
  auto& c = f.make();
  c.show(paper::SettingsPane::privacy);
  f.world.desktop.runUntilIdle();
  auto& window = dynamic_cast<platform::sim::Window&>(*c.window());
  const auto& scroll = [&c]() -> const paper::PaneScroll& { return c.memory()->scroll(); };
  ASSERT_GT(scroll().contentHeight, scroll().viewport + 100);
  const auto before = c.host()->picture(1)->pixel(300, 200);
  struct Turn {
    platform::Point at;
    double dy;
    bool precise;
    double offset;
  };
  const Turn turns[] = {{{300, 200}, -120, true, 120},
                        {{300, 200}, 3 * platform::pointsPerLine, false, 90},
                        {{300, 20}, -50, true, 90},
                        {{300, 400}, 500, true, 0},
                        {{300, 400}, -1e6, true, scroll().contentHeight - scroll().viewport}};
  for (const Turn& t : turns) {
    EXPECT_TRUE(window.scroll(t.at, 0, t.dy, t.precise));
    f.world.desktop.runUntilIdle();
    EXPECT_DOUBLE_EQ(scroll().offset, t.offset) << t.at.y << " " << t.dy;
  }
  EXPECT_NE(c.host()->picture(1)->pixel(300, 200), before);
  EXPECT_FALSE(window.scroll({-10, -10}, 0, -40, true));
}

// The first opening lays the screen out once, before anything is drawn
// again: what it shows at once is what a refresh shows, on a screen whose
// General pane fits and on one where it scrolls (the fade below), with the
// screen made ahead or not, and where the window comes back to a frame kept
// from before.
TEST(SettingsWindowController, TheFirstOpeningShowsWhatARefreshShows) {
  for (const double visible : {1400.0, 500.0}) {
    for (const int from : {0, 1, 2}) {
      const bool ahead = from == 1;
      const bool keptFrame = from == 2;
      SCOPED_TRACE(std::to_string(visible) + (ahead ? " made ahead" : "") + (keptFrame ? " kept frame" : ""));
      Fixture f;
      f.setVisibleHeight(visible);
      if (keptFrame)
        f.world.desktop.defaults().setString(
            platform::sim::OurWindows::frameKey(SettingsWindowController::autosaveName), "100 80 620 300");
      std::unique_ptr<SettingsScreenAhead> made;
      if (ahead) {
        made = std::make_unique<SettingsScreenAhead>(
            SettingsScreenAhead::Needs{.executor = f.world.desktop.executor(), .scale = 1},
            f.makeController());
        made->start();
        f.world.desktop.runUntilIdle();
        ASSERT_TRUE(made->done());
      }
      auto& c = f.make(SettingsWindowController::Head::toolbar, made ? made->text() : nullptr);
      if (made) c.memory()->startFrom(*made->measured());
      c.show(paper::SettingsPane::general);
      const platform::Rect shown = c.window()->targetFrame();
      const auto first = c.host()->picture(1)->pngBytes();
      f.world.desktop.runUntilIdle();
      EXPECT_EQ(c.host()->picture(1)->pngBytes(), first);
      c.refresh(false);
      f.world.desktop.runUntilIdle();
      EXPECT_EQ(c.window()->targetFrame(), shown);
      EXPECT_EQ(c.host()->picture(1)->pngBytes(), first);
      EXPECT_EQ(c.memory()->scroll().showsMoreBelow(), visible < 1000);
    }
  }
}

}  // namespace
}  // namespace settings_window_controller_test
}  // namespace tavilune::app
