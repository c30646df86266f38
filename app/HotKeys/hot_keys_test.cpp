/*
 * Runs HotKeyCenter over the real CarbonHotKeys registrar on a simulated desktop, so the
 * assertions reach from the center's settings down to what the system has registered. The tests
 * change the center's public fields and then call apply, which brings the registrations in line.
 * Simulated presses and releases go through the registrar's handler to the main queue, so a test
 * must run the desktop until idle before it looks at their effect. Reported keys, refusal changes
 * and journal lines are collected by the fixture.
 */
#include "app/HotKeys/hot_keys.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace hot_keys_test {
namespace {

using namespace std::chrono_literals;
using Key = HotKeyCenter::Key;
using platform::HotKeyModifiers::command;
using platform::HotKeyModifiers::option;
using platform::HotKeyModifiers::shift;

const Key toggleFlow{ShortcutCommand::toggleFlow};
const Key yes{ShortcutCommand::yes};
const Key next{ShortcutCommand::next};
const Key showFlow{ShortcutCommand::showFlow};

class HotKeysTest : public ::testing::Test {
 protected:
  // The registrar knows only ids and the center only keys, so the fixture joins them here; without
  // these lines a simulated press would end in the registrar's empty default callback.
  HotKeysTest() {
    carbon.onPress = [this](uint32_t id) { center.pressed(id); };
    carbon.onRelease = [this](uint32_t id) { center.released(id); };
    center.onPress = [this](Key key) { pressedKeys.push_back(key); };
    center.onRefusedChange = [this] { ++refusedChanges; };
  }
  // Writes each event as its kind followed by name=value pairs, then empties the journal. Each
  // call therefore returns only what was logged since the one before, and a bare call serves to
  // discard earlier lines.
  std::vector<std::string> journalled() {
    std::vector<std::string> lines;
    for (auto& event : journal.tail(100)) {
      std::string line = event.kind;
      for (auto& [name, value] : event.fields) line += " " + name + "=" + value;
      lines.push_back(line);
    }
    journal.clear();
    return lines;
  }
  platform::sim::HotKeys& system() { return desktop.hotKeys(); }

  // The order matters: the registrar and the center hold references to the desktop's parts, and
  // the center to the registrar and the journal, so each must be built after what it uses and
  // destroyed before it.
  platform::sim::Desktop desktop;
  kit::Journal journal{100, [] { return uint64_t{0}; }};
  CarbonHotKeys carbon{desktop.hotKeys(), desktop.executor()};
  HotKeyCenter center{carbon, desktop.executor(), journal};
  std::vector<Key> pressedKeys;
  int refusedChanges = 0;
};

TEST_F(HotKeysTest, TheDefaultsInTheCommandVTierRegisterOnlyTheFlowToggle) {
  center.apply(false);
  EXPECT_EQ(system().registered(),
            (std::map<std::pair<uint32_t, uint32_t>, platform::HotKeyID>{
                {{3, option | shift | command}, {hotKeySignature, 1}}}));
  const int calls = system().registerCalls();
  center.apply(false);  // nothing changed: no call, no journal
  EXPECT_EQ(system().registerCalls(), calls);
  EXPECT_TRUE(journalled().empty());
}

TEST_F(HotKeysTest, NextAndShowFlowWhileCommandVIsNotTheApplications) {
  center.settings.chords[ShortcutCommand::next] = StoredChord::read(45, 0x1A0000);
  center.settings.chords[ShortcutCommand::showFlow] = StoredChord::read(35, 0x180000);
  center.apply(false);
  // The chord is in the settings, yet it stays unregistered as long as the tier is the default
  // commandV.
  EXPECT_FALSE(center.chord(next));
  center.tier = kit::Tier::nextPastes;
  center.apply(false);
  EXPECT_EQ(center.chord(next), (StoredChord{45, 0x1A0000}));
  EXPECT_EQ(center.chord(showFlow), (StoredChord{35, 0x180000}));
  EXPECT_EQ(system().registered().at({45, option | shift | command}).id, 3u);
}

TEST_F(HotKeysTest, ChangingOneChordTouchesOnlyThatKey) {
  center.settings.chords[ShortcutCommand::capture] = StoredChord::read(8, 0x180000);
  center.apply(false);
  const int unregisters = system().unregisterCalls();
  center.settings.chords[ShortcutCommand::capture]->keyCode = 7;
  center.apply(false);
  // Exactly one more unregistration shows that the untouched toggleFlow chord was not released and
  // registered again.
  EXPECT_EQ(system().unregisterCalls(), unregisters + 1);
  EXPECT_TRUE(system().registered().contains({7, option | command}));
  EXPECT_FALSE(system().registered().contains({8, option | command}));
  EXPECT_TRUE(system().registered().contains({3, option | shift | command}));
}

TEST_F(HotKeysTest, AChordHeldElsewhereIsRefusedRetriedAndFinallyTaken) {
  system().holdElsewhere(3, option | shift | command);
  center.apply(false);
  EXPECT_EQ(center.refused(), std::set<Key>{toggleFlow});
  EXPECT_EQ(refusedChanges, 1);
  EXPECT_EQ(journalled(), std::vector<std::string>{"hotkey.refused name=toggleFlow retry=false"});

  center.apply(false);  // a settings change tries again quietly
  EXPECT_TRUE(journalled().empty());
  center.apply(true);   // a wake retries and says so
  EXPECT_EQ(journalled(), std::vector<std::string>{"hotkey.refused name=toggleFlow retry=true"});

  system().releaseElsewhere(3, option | shift | command);
  center.apply(false);
  EXPECT_EQ(journalled(), std::vector<std::string>{"hotkey.taken name=toggleFlow"});
  EXPECT_TRUE(center.refused().empty());
  // The callback follows changes of the refused set, not attempts: one call for joining it, one
  // for leaving it, and none for the two failed retries between.
  EXPECT_EQ(refusedChanges, 2);
}

TEST_F(HotKeysTest, SuspendingWhileRecordingReleasesEverythingAndForgetsRefusals) {
  system().holdElsewhere(3, option | shift | command);
  center.proposalIsShown = true;
  center.apply(false);
  // Discards the first refusal, so that the line expected at the end can only come from the
  // attempt after suspension. It reads as a new refusal because suspending emptied the refused
  // set.
  journalled();
  center.isSuspended = true;
  center.apply(false);
  EXPECT_TRUE(system().registered().empty());
  EXPECT_TRUE(center.refused().empty());
  center.isSuspended = false;
  center.apply(false);
  EXPECT_EQ(center.chord(yes), (StoredChord{36, 0x180000}));
  EXPECT_EQ(journalled(), std::vector<std::string>{"hotkey.refused name=toggleFlow retry=false"});
}

TEST_F(HotKeysTest, TheYesKeyStaysUnderTheFingerUntilReleasedOrTheTimerEnds) {
  center.proposalIsShown = true;
  center.apply(false);
  // The first round ends the grace by releasing the key, the second by letting the timer run out.
  for (bool releaseIt : {true, false}) {
    center.proposalIsShown = true;
    center.apply(false);
    system().press(36, option | command);
    desktop.runUntilIdle();
    EXPECT_EQ(pressedKeys.back(), yes);
    // Without the grace, this apply would unregister Yes while the key is still down, as it is
    // wanted only while a proposal shows.
    center.proposalIsShown = false;
    center.apply(false);
    EXPECT_TRUE(center.chord(yes)) << "kept while pressed";
    if (releaseIt) {
      system().release(36, option | command);
      desktop.runUntilIdle();
    } else {
      // The chord is still held after 2049 ms and gone at 2050 ms, which is 50 ms beyond
      // underTheFingerMost.
      desktop.advance(2049ms);
      EXPECT_TRUE(center.chord(yes));
      desktop.advance(1ms);
    }
    EXPECT_FALSE(center.chord(yes));
    EXPECT_FALSE(center.yesDownSince);
  }
}

TEST_F(HotKeysTest, PressesOfUnknownOrForeignKeysAreIgnored) {
  center.apply(false);
  EXPECT_EQ(system().send(platform::HotKeyEventKind::pressed, platform::HotKeyID{0x41424344, 1}),
            std::vector<int32_t>{platform::HotKeyStatus::eventNotHandled});
  EXPECT_EQ(system().send(platform::HotKeyEventKind::pressed, std::nullopt),
            std::vector<int32_t>{platform::HotKeyStatus::eventNotHandled});
  center.pressed(99);
  center.pressed(2);  // Yes is not held
  system().press(3, option | shift | command);
  desktop.runUntilIdle();
  EXPECT_EQ(pressedKeys, std::vector<Key>{toggleFlow});
  // One line in all: the ignored presses leave no trace in the journal either.
  EXPECT_EQ(journalled(), std::vector<std::string>{"hotkey.press name=toggleFlow"});
}

TEST_F(HotKeysTest, ReleaseAllThenApplyRegistersAgainAndKeepsRefusals) {
  system().holdElsewhere(36, option | command);
  center.proposalIsShown = true;
  center.apply(false);
  center.releaseAll();
  EXPECT_TRUE(system().registered().empty());
  // Unlike suspending, releaseAll gives up the registrations but keeps the memory of refused keys.
  EXPECT_EQ(center.refused(), std::set<Key>{yes});
  center.apply(false);
  EXPECT_TRUE(center.chord(toggleFlow));
}

}  // namespace
}  // namespace hot_keys_test
}  // namespace tavilune::app
