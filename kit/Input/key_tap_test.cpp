#include "kit/Input/key_tap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace {

using platform::EventType;
using platform::KeyEvent;

class KeyTapTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop.system().setInputMonitoring(true); }
  void TearDown() override {
    if (tap) tap->stop();
  }
  void settle() {
    keys().waitUntil([this] { return keys().inFlight() == 0; }, [] {});
  }
  platform::sim::KeyEvents& keys() { return desktop.keyEvents(); }

  platform::sim::Desktop desktop;
  std::mutex lock;
  std::vector<EventType> seen;
  std::atomic<bool> enabledWhenTold{false};
  std::shared_ptr<KeyTap> tap = KeyTap::make(keys(), [this](const KeyEvent& event) {
    std::lock_guard guard(lock);
    seen.push_back(event.type);
    if (event.type == EventType::tapDisabledByTimeout) enabledWhenTold = tap->isEnabled();
    if (event.keyCode == 0 && event.type == EventType::keyDown) return platform::TapAnswer{};
    return platform::TapAnswer{event};
  });
};

TEST_F(KeyTapTest, WithoutInputMonitoringNothingStarts) {
  desktop.system().setInputMonitoring(false);
  EXPECT_FALSE(tap->start());
  EXPECT_FALSE(tap->isRunning());
  EXPECT_FALSE(tap->isEnabled());
  desktop.system().setInputMonitoring(true);
  EXPECT_TRUE(tap->start());  // a failed start may be tried again
}

TEST_F(KeyTapTest, RunsOneTapOnItsOwnNamedThreadAndSwallowsWhatTheHandlerSwallows) {
  ASSERT_TRUE(tap->start());
  EXPECT_TRUE(tap->start());
  EXPECT_EQ(keys().tapsCreated(), 1);
  EXPECT_EQ(keys().threadNames(), std::vector<std::string>{"com.tavilune.key-tap"});
  EXPECT_TRUE(tap->isEnabled());

  desktop.workspace().launch({100, "com.example.notes", "Notes"});
  desktop.workspace().activate(100);
  keys().press(0);  // swallowed by the handler
  keys().press(11);
  settle();
  EXPECT_EQ(keys().text(100), "b");
  std::lock_guard guard(lock);
  EXPECT_EQ(seen.size(), 4u);
}

// On virtual time the tap's thread takes turns with the test: a key waits
// for the tap until the test runs the desktop, however the threads are
// scheduled, so what the tap reads from the main queue's models is decided
// by the test alone.
TEST_F(KeyTapTest, OnASteppedDesktopTheTapHandlesKeysOnlyOnItsTurn) {
  ASSERT_TRUE(tap->start());
  desktop.workspace().launch({100, "com.example.notes", "Notes"});
  desktop.workspace().activate(100);
  keys().press(11);
  EXPECT_EQ(keys().inFlight(), 2u);
  {
    std::lock_guard guard(lock);
    EXPECT_TRUE(seen.empty());
  }
  desktop.runUntilIdle();
  EXPECT_EQ(keys().inFlight(), 0u);
  EXPECT_EQ(keys().text(100), "b");
  std::lock_guard guard(lock);
  EXPECT_EQ(seen, (std::vector<EventType>{EventType::keyDown, EventType::keyUp}));
}

TEST_F(KeyTapTest, ATapSwitchedOffByTheSystemIsBackOnBeforeTheHandlerHears) {
  ASSERT_TRUE(tap->start());
  keys().disableTaps(EventType::tapDisabledByTimeout);
  settle();
  EXPECT_TRUE(enabledWhenTold);
  EXPECT_TRUE(tap->isEnabled());
}

TEST_F(KeyTapTest, AfterStopAFreshTapAndThreadComeWithTheNextStart) {
  ASSERT_TRUE(tap->start());
  tap->stop();
  tap->stop();
  EXPECT_FALSE(tap->isRunning());
  EXPECT_FALSE(tap->isEnabled());
  EXPECT_EQ(keys().liveTaps(), 0u);
  ASSERT_TRUE(tap->start());
  EXPECT_EQ(keys().tapsCreated(), 2);
  EXPECT_EQ(keys().threadNames().size(), 2u);
  tap->reenable();
  EXPECT_TRUE(tap->isEnabled());
}

// Whoever asks whether the tap runs and is on asks `isEnabled` alone.
TEST_F(KeyTapTest, EnabledOnlyWhileItRunsSwitchedOn) {
  EXPECT_FALSE(tap->isEnabled());
  ASSERT_TRUE(tap->start());
  EXPECT_TRUE(tap->isEnabled());
  // On virtual time the tap hears that it was switched off only when the
  // desktop runs, so until then it runs switched off.
  keys().disableTaps(EventType::tapDisabledByTimeout);
  EXPECT_TRUE(tap->isRunning());
  EXPECT_FALSE(tap->isEnabled());
  settle();
  EXPECT_TRUE(tap->isEnabled());
  tap->stop();
  EXPECT_FALSE(tap->isEnabled());
}

}  // namespace
}  // namespace tavilune::kit
