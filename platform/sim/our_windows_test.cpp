/*
 * Runs our simulated windows inside a whole simulated desktop and checks their order, key status,
 * closing, frames, centring and backgrounds. Windows are made through the platform interface and
 * cast to the simulated type. Animated moves progress as a test advances the desktop's clock, and
 * kept frames are checked both as text in the preferences and through a second window given the
 * same name.
 */
#include "platform/sim/our_windows.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace our_windows_test {
namespace {

using namespace std::chrono_literals;

// Each window made here has the content {0, 0, 470, 560}. Under the default style its frame is
// that same rectangle, which several expectations below rely on.
class OurWindowsTest : public ::testing::Test {
 protected:
  Desktop desktop;
  std::shared_ptr<Window> make(std::string title, WindowStyle style = {}) {
    auto made = std::static_pointer_cast<Window>(desktop.ourWindows().makeWindow(style, {0, 0, 470, 560}));
    made->setTitle(std::move(title));
    return made;
  }
};

TEST_F(OurWindowsTest, OrderingFrontAndKeyStatus) {
  std::vector<bool> heard;
  auto watch = desktop.workspace().observeKeyWindow([&](bool key) { heard.push_back(key); });
  auto guide = make("Tavilune");
  auto check = make("Health Check");
  EXPECT_FALSE(guide->isVisible());
  EXPECT_FALSE(guide->isKey());
  EXPECT_TRUE(desktop.ourWindows().visibleWindows().empty());

  guide->makeKeyAndOrderFront();
  check->orderFront();  // in front, but the key window stays
  // Order and key status are separate: the check window leads the list while the guide keeps the
  // key.
  EXPECT_EQ(desktop.ourWindows().visibleWindows(),
            (std::vector<std::shared_ptr<platform::TitledWindow>>{check, guide}));
  EXPECT_EQ(desktop.ourWindows().keyWindow(), guide);
  EXPECT_TRUE(desktop.workspace().ownWindowIsKey());

  check->makeKeyAndOrderFront();
  EXPECT_FALSE(guide->isKey());
  EXPECT_TRUE(check->isKey());

  // Ordering the key window out, unlike closing it, passes the key to no other window, although
  // the guide is still visible.
  check->orderOut();
  EXPECT_EQ(desktop.ourWindows().keyWindow(), nullptr);
  EXPECT_FALSE(desktop.workspace().ownWindowIsKey());
  // Moving the key from one of our windows to another is not heard; only the first gain and the
  // final loss are.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(desktop.ourWindows().named("Health Check"), nullptr);
  EXPECT_EQ(desktop.ourWindows().named("Tavilune"), guide);
}

TEST_F(OurWindowsTest, TheCloseButtonTellsTheWindowFirstAndKeepsIt) {
  WindowStyle unclosable;
  unclosable.closable = false;
  auto fixed = make("Fixed", unclosable);
  fixed->makeKeyAndOrderFront();
  // A window whose style is not closable refuses the click and stays up.
  EXPECT_FALSE(fixed->clickCloseButton());
  EXPECT_TRUE(fixed->isVisible());

  auto window = make("Health Check");
  EXPECT_FALSE(window->clickCloseButton());  // not shown yet
  bool visibleWhenTold = false;
  int told = 0;
  window->setWillClose([&] {
    ++told;
    // Read inside the handler, so it records whether the window is still up at the time it is
    // told.
    visibleWhenTold = window->isVisible();
  });
  window->makeKeyAndOrderFront();
  EXPECT_TRUE(window->clickCloseButton());
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(visibleWhenTold);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->isKey());
  window->makeKeyAndOrderFront();  // not released: shown again
  EXPECT_TRUE(window->isVisible());
}

TEST_F(OurWindowsTest, FramesMoveOnTheClockOrAtOnce) {
  auto window = make("Health Check");
  window->setFrame({100, 50, 470, 560}, false);
  // An animated change leaves the frame at its start until the clock moves, as the next check
  // shows.
  window->setFrame({100, 50, 470, 640}, true);  // 80 taller, top edge kept
  EXPECT_EQ(window->frame(), (Rect{100, 50, 470, 560}));
  desktop.advance(100ms);
  // The move is over after 200 ms. At 100 ms the symmetric curve has covered half of the 80
  // points: 560 + 40 = 600.
  EXPECT_NEAR(window->frame().height, 600, 1e-9);  // half way on an ease-in-out
  EXPECT_EQ(window->frame().y, 50);
  desktop.advance(100ms);
  EXPECT_EQ(window->frame(), (Rect{100, 50, 470, 640}));

  // A change in mid-move starts from where the window stands.
  window->setFrame({100, 50, 470, 560}, true);
  desktop.advance(100ms);
  // A change without animation ends the move under way, so the window stands at the new frame at
  // once.
  window->setFrame({100, 50, 470, 700}, false);
  EXPECT_EQ(window->frame(), (Rect{100, 50, 470, 700}));
  // Each call to setFrame counts once, animated or not; index 1 is the animated growth and index 3
  // the last jump.
  EXPECT_EQ(window->frameChanges().size(), 4u);
  EXPECT_TRUE(window->frameChanges()[1].animated);
  EXPECT_FALSE(window->frameChanges()[3].animated);
}

// A named window keeps its frame in the preferences: a window given the same
// name later, as after a relaunch, comes back there.
TEST_F(OurWindowsTest, AFrameKeptUnderItsAutosaveNameComesBack) {
  const std::string key = OurWindows::frameKey("Settings");
  auto first = make("Tavilune Settings");
  first->setFrame({10, 20, 470, 560}, false);
  EXPECT_EQ(desktop.defaults().string(key), std::nullopt);  // no name yet: nothing kept
  first->setFrameAutosaveName("Settings");
  EXPECT_EQ(first->frameAutosaveName(), "Settings");
  EXPECT_EQ(first->frame(), (Rect{10, 20, 470, 560}));  // nothing kept to come back to
  // Giving the name writes the present frame straight away, without waiting for the next move.
  EXPECT_EQ(desktop.defaults().string(key), "10 20 470 560");
  first->setFrame({300, 120, 470, 610}, true);  // where an animated move ends is kept
  EXPECT_EQ(desktop.defaults().string(key), "300 120 470 610");
  first.reset();

  auto again = make("Tavilune Settings");
  // Centring moves the window away first, so the frame expected below can only have come from the
  // preferences.
  again->center();
  again->setFrameAutosaveName("Settings");
  EXPECT_EQ(again->frame(), (Rect{300, 120, 470, 610}));
  auto other = make("Health Check");
  other->setFrameAutosaveName("Another");
  EXPECT_EQ(other->frame(), (Rect{0, 0, 470, 560}));

  // A kept frame that does not read leaves the window where it stands.
  for (const std::string stored : {"", "300 120 470", "a b c d", "300 120 0 610", "300 120 470 610 9", "nan 1 2 3"}) {
    // The texts fail for different reasons, among them too few numbers, letters, a zero width, a
    // fifth number and an x that is not finite.
    desktop.defaults().setString(key, stored);
    auto window = make("Tavilune Settings");
    window->setFrameAutosaveName("Settings");
    EXPECT_EQ(window->frame(), (Rect{0, 0, 470, 560})) << stored;
  }
}

TEST_F(OurWindowsTest, CentredOnTheMainDisplaysVisibleArea) {
  // The default display: 1440 × 900 with a 25-point menu bar.
  auto window = make("Tavilune");
  window->center();
  // Across, (1440 - 470) / 2 = 485. Down, half the spare height is added to the 25 points of the
  // menu bar: 25 + 157.5 = 182.5.
  EXPECT_EQ(window->frame(), (Rect{485, 25 + (875 - 560) / 2.0, 470, 560}));

  // A main display placed to the right of the menu-bar display and lower.
  desktop.screens().setDisplays({{.id = 1, .frame = {0, 0, 1440, 900}, .visible = {0, 0, 1440, 875}},
                                 {.id = 2, .frame = {1440, -100, 1000, 800}, .visible = {1440, -100, 1000, 800},
                                  .isMain = true}});
  window->center();
  // The area's top is at -100 + 800 = 700, which is 200 below the menu-bar display's top at 900.
  // Half the spare space is then added each way: (1000 - 470) / 2 = 265 and (800 - 560) / 2 = 120.
  EXPECT_EQ(window->frame(), (Rect{1440 + 265, 200 + 120, 470, 560}));
}

TEST_F(OurWindowsTest, StyleFramesAndBackground) {
  WindowStyle classic;
  classic.fullSizeContentView = false;
  // Without full-size content the frame reaches 28 points above the content: y goes from 100 to 72
  // and the height from 560 to 588. The bottom edge stays at 660.
  EXPECT_EQ(classic.frameForContent({10, 100, 470, 560}), (Rect{10, 72, 470, 588}));
  EXPECT_EQ(classic.contentForFrame({10, 72, 470, 588}), (Rect{10, 100, 470, 560}));
  EXPECT_EQ(WindowStyle{}.frameForContent({10, 100, 470, 560}), (Rect{10, 100, 470, 560}));

  WindowStyle panel;
  panel.panel = true;
  EXPECT_FALSE(make("Panel", panel)->canBecomeMain());

  auto window = make("Settings");
  EXPECT_TRUE(window->canBecomeMain());
  // The colour is given as a function of the appearance, so the change of name below shows without
  // setting it again.
  window->setBackgroundColor([](const Appearance& a) {
    return a.bestMatch({appearanceName::darkAqua}) ? SystemColor{0.1, 0.1, 0.1, 1} : SystemColor{1, 1, 1, 1};
  });
  EXPECT_EQ(window->backgroundColor(), (SystemColor{1, 1, 1, 1}));
  desktop.appearance().setName("DarkAqua");
  EXPECT_EQ(window->backgroundColor(), (SystemColor{0.1, 0.1, 0.1, 1}));
}

TEST_F(OurWindowsTest, ClosingTheKeyWindowGivesTheKeyToTheNextOneInFrontThatCanTakeIt) {
  WindowStyle panel;
  panel.canBecomeKey = false;
  auto health = make("Health Check");
  auto bar = make("Bar", panel);
  auto settings = make("Tavilune Settings");
  health->makeKeyAndOrderFront();
  // Once settings comes to the front the order is settings, bar, health, which makes the bar the
  // first candidate when settings closes.
  bar->orderFront();
  settings->makeKeyAndOrderFront();
  ASSERT_TRUE(settings->isKey());
  EXPECT_TRUE(settings->clickCloseButton());
  EXPECT_EQ(desktop.ourWindows().keyWindow(), health);
  EXPECT_TRUE(desktop.workspace().ownWindowIsKey());
  EXPECT_TRUE(health->clickCloseButton());
  EXPECT_EQ(desktop.ourWindows().keyWindow(), nullptr) << "a window that cannot be key is passed over";
}

}  // namespace
}  // namespace our_windows_test
}  // namespace tavilune::platform::sim
