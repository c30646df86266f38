// Our panels on the simulated window server as the bar uses them: frames set
// at once or eased on the clock, fades whose end is told on a later turn,
// ordering behind another panel, the keyboard, and the displays and mouse
// the bar follows.
#include "platform/sim/panel_animations.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace panel_animations_test {
namespace {

using namespace std::chrono_literals;

// Both panels are made but not shown, so a test orders in front what it needs listed. simBar's
// downcast reaches members such as isAnimating, which the simulated class adds to the platform
// interface.
struct Fixture {
  Desktop desktop;
  std::shared_ptr<platform::Panel> bar = desktop.windowServer().makePanel({.ignoresMouseEvents = true});
  std::shared_ptr<platform::Panel> shadow = desktop.windowServer().makePanel({.ignoresMouseEvents = true});
  Panel& simBar() { return static_cast<Panel&>(*bar); }
};

TEST(PanelAnimations, AResizeEasesOutAndAGroupOfNoDurationEndsItAtOnce) {
  Fixture f;
  f.bar->setFrame({100, 20, 300, 44}, true);
  f.desktop.panelAnimations().run(0.18, AnimationTiming::easeOut, {{.panel = f.bar.get(), .frame = Rect{100, 20, 400, 44}}});
  // The clock has not moved yet, so the content's width is already the target while the frame
  // still has to travel from 300 to 400.
  EXPECT_EQ(f.bar->contentView().frame.width, 400) << "the content takes the size it is going to";
  // Half of the 0.18 seconds. A linear motion would stand at exactly 350 here, so a greater width
  // shows the curve at work.
  f.desktop.advance(90ms);
  const double halfway = f.bar->frame().width;
  // Ease-out: more than half of the way in half of the time.
  EXPECT_GT(halfway, 350);
  EXPECT_LT(halfway, 400);
  f.desktop.panelAnimations().run(0, AnimationTiming::linear, {{.panel = f.bar.get(), .frame = Rect{50, 20, 500, 44}}});
  EXPECT_EQ(f.bar->frame(), (Rect{50, 20, 500, 44}));
  // The first motion had 90 ms left when it was replaced. Going 200 ms on would reveal it if it
  // still drove the frame.
  f.desktop.advance(200ms);
  EXPECT_EQ(f.bar->frame(), (Rect{50, 20, 500, 44}));
  EXPECT_FALSE(f.simBar().isAnimating());
}

TEST(PanelAnimations, AFadesEndIsToldOnALaterTurnOfTheMainQueue) {
  Fixture f;
  f.bar->setAlpha(0);
  f.bar->orderFront();
  int told = 0;
  f.desktop.panelAnimations().run(0.16, AnimationTiming::linear,
                                  {{.panel = f.bar.get(), .alpha = 1.0}, {.panel = f.shadow.get(), .alpha = 1.0}},
                                  [&] { ++told; });
  // Emptying the queue is not enough: the completion is due 160 ms on, and the clock has not got
  // there.
  f.desktop.runUntilIdle();
  EXPECT_EQ(told, 0);
  f.desktop.advance(80ms);
  // Linear from 0 to 1, 80 of 160 ms in, gives 0.5; the tolerance absorbs rounding in the
  // division.
  EXPECT_NEAR(f.bar->alpha(), 0.5, 1e-9);
  EXPECT_EQ(told, 0);
  f.desktop.advance(80ms);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(f.bar->alpha(), 1);
  EXPECT_EQ(f.shadow->alpha(), 1);
  // Even a group of no duration tells its end only after the caller's turn.
  f.desktop.panelAnimations().run(0, AnimationTiming::linear, {{.panel = f.bar.get(), .alpha = 0.0}}, [&] { ++told; });
  // The alpha is set inside run, before it returns, while the completion still waits in the queue.
  EXPECT_EQ(f.bar->alpha(), 0);
  EXPECT_EQ(told, 1);
  f.desktop.runUntilIdle();
  EXPECT_EQ(told, 2);
  const auto listed = f.desktop.windowServer().onScreenWindows();
  ASSERT_TRUE(listed);
  // An alpha of 0 does not take the bar off the list; it is still ordered in and is reported as
  // fully transparent.
  EXPECT_EQ(std::get<double>(listed->front().at(windowInfo::alpha)), 0.0);
}

TEST(PanelAnimations, AShadowOrderedBelowTheBarStandsDirectlyBehindIt) {
  Fixture f;
  auto other = f.desktop.windowServer().makePanel({});
  // Levels are compared before order, so all three share one and only the ordering calls decide.
  for (auto* p : {f.bar.get(), f.shadow.get(), other.get()}) p->setLevel(25);
  other->orderFront();
  f.bar->orderFront();
  // The bar already stands in front of the other panel, so the shadow has to slot in between the
  // two instead of going behind both.
  f.shadow->orderBelow(*f.bar);
  auto panels = f.desktop.windowServer().panels();
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[0].get(), f.bar.get());
  EXPECT_EQ(panels[1].get(), f.shadow.get());
  EXPECT_EQ(panels[2].get(), other.get());
}

TEST(PanelAnimations, OnlyAPanelThatTakesTheKeyboardBecomesKey) {
  Fixture f;
  f.bar->orderFront();
  // A panel starts out not taking the keyboard, so being in front is not enough to become key.
  EXPECT_FALSE(f.simBar().makeKey());
  EXPECT_FALSE(f.bar->isKey());
  f.bar->setTakesKeyboard(true);
  EXPECT_TRUE(f.simBar().makeKey());
  EXPECT_TRUE(f.bar->isKey());
  // Withdrawing the keyboard also ends being key, without a call to resignKey.
  f.bar->setTakesKeyboard(false);
  EXPECT_FALSE(f.bar->isKey());
  EXPECT_FALSE(f.bar->style().canBecomeMain);
  f.bar->setAppearance("DarkAqua");
  EXPECT_EQ(f.bar->appearance(), "DarkAqua");
}

TEST(Screens, AWindowIsOnTheDisplayHoldingMostOfItAndChangesAreTold) {
  Desktop desktop;
  auto& screens = desktop.screens();
  int64_t told = 0;
  auto watch = screens.parametersChanged().stream().dropFirst().connect([&](uint64_t) { ++told; });
  screens.connect({.id = 2, .frame = {1440, 0, 1920, 1080}, .uuid = "B", .visible = {1440, 0, 1920, 1055}, .backingScale = 1});
  EXPECT_EQ(told, 1);
  // B begins at x 1440. The window spans 1400 to 1600, so 160 of its 200 points lie on B; moved to
  // 1300, only 60 do and the first display wins.
  EXPECT_EQ(screens.screenOf({1400, 100, 200, 44})->uuid, "B");
  EXPECT_EQ(screens.screenOf({1300, 100, 200, 44})->id, 1u);
  EXPECT_EQ(screens.screenOf({1300, 100, 200, 44})->backingScale, 2);
  EXPECT_FALSE(screens.screenOf({-900, -900, 100, 100}));
  EXPECT_TRUE(screens.disconnect("B"));
  // B is already gone, so the second call answers false and tells nobody, which keeps the count at
  // 2.
  EXPECT_FALSE(screens.disconnect("B"));
  EXPECT_EQ(told, 2);
}

TEST(Mouse, OtherApplicationsPressesReachTheMonitorUntilItEnds) {
  Desktop desktop;
  auto& pointer = desktop.pointer();
  auto ours = desktop.windowServer().makePanel({});
  ours->setFrame({0, 0, 100, 100}, true);
  ours->orderFront();
  std::vector<MouseButton> heard;
  auto monitor = pointer.monitorOtherApplicationsPresses([&](MouseButton b) { heard.push_back(b); });
  ASSERT_TRUE(monitor);
  // This point lies outside our 100 by 100 panel, so the press belongs to another application and
  // is heard. The press at 50, 50 lands on our panel and is not.
  pointer.down({500, 500}, MouseButton::right);
  pointer.up({500, 500});
  pointer.down({50, 50});
  pointer.up({50, 50});
  EXPECT_EQ(heard, std::vector<MouseButton>{MouseButton::right});
  EXPECT_EQ(pointer.location(), (Point{50, 50}));
  pointer.moveTo({7, 8});
  EXPECT_EQ(pointer.location(), (Point{7, 8}));
  // Letting go of the monitor ends it, so the next outside press leaves the list at one.
  monitor.reset();
  pointer.down({500, 500});
  EXPECT_EQ(heard.size(), 1u);
  pointer.refuseMonitors(true);
  EXPECT_FALSE(pointer.monitorOtherApplicationsPresses([](MouseButton) {}));
}

}  // namespace
}  // namespace panel_animations_test
}  // namespace tavilune::platform::sim
