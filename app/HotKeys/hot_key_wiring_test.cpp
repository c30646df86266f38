/*
 * Drives the wiring over a simulated desktop and checks which chords are registered, which
 * commands run and what the journal says of refusals. Settings and tier are published values the
 * tests set, before start or after it. Since changes and presses arrive through the executor, a
 * test drains the queue before it looks at their effect.
 */
#include "app/HotKeys/hot_key_wiring.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace hot_key_wiring_test {
namespace {

using platform::HotKeyModifiers::command;
using platform::HotKeyModifiers::option;
using platform::HotKeyModifiers::shift;
using Layout = platform::sim::KeyboardLayout::Layout;

class HotKeyWiringTest : public ::testing::Test {
 protected:
  // Connects but does not start, so a test can first choose the settings and tier or make a chord
  // unavailable. Each command adds a word to ran, which then shows both the order and the
  // arguments.
  HotKeyWiringTest() {
    wiring.connect({.flowIsOn = [this] { return flowOn; },
                    .setFlowMode = [this](bool on) { ran.push_back(on ? "flowOn" : "flowOff"); },
                    .yesKeyPressed = [this] { ran.push_back("yes"); },
                    .runNext = [this](const std::string& from) { ran.push_back("next " + from); },
                    .showFlow = [this](bool finding) { ran.push_back(finding ? "find" : "show"); },
                    .runFromKey = [this](ShortcutCommand::Value mode) {
                      ran.push_back(std::string(ShortcutCommand(mode).rawValue()));
                    }});
  }
  ~HotKeyWiringTest() override {
  }
  // The events are posted to the main queue, so the commands have run only after the drain.
  void press(uint32_t keyCode, uint32_t modifiers) {
    desktop.hotKeys().press(keyCode, modifiers);
    desktop.hotKeys().release(keyCode, modifiers);
    desktop.runUntilIdle();
  }
  // Counts refusals by their retry field, compared as the text "true" or "false". The kind is
  // tested first, so the field is looked up only on events that carry it.
  int refusedJournals(const std::string& retry) {
    int count = 0;
    for (auto& event : journal.tail(100)) {
      count += event.kind == "hotkey.refused" && event.fields.at("retry") == retry;
    }
    return count;
  }

  // The members from here to tier are declared before the wiring, which holds references to them,
  // and so are destroyed after it.
  platform::sim::Desktop desktop;
  kit::Journal journal{100, [] { return uint64_t{0}; }};
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  GlobalShortcutManager manager{translator};
  platform::Published<AppSettings> settings{AppSettings::defaults()};
  platform::Published<kit::Tier> tier{kit::Tier::commandV};
  HotKeyWiring wiring{{.hotKeys = desktop.hotKeys(),
                       .executor = desktop.executor(),
                       .layout = desktop.keyboardLayout(),
                       .sleepWake = desktop.sleepWake(),
                       .journal = journal,
                       .shortcutManager = manager,
                       .settings = settings,
                       .tier = tier}};
  bool flowOn = false;
  std::vector<std::string> ran;
};

// At the commandV tier with no proposal shown, Yes, next and showFlow are withheld whatever their
// chords.
TEST_F(HotKeyWiringTest, RegistersTheStoredChordsAndFollowsTheirChanges) {
  wiring.start();
  EXPECT_TRUE(desktop.hotKeys().registered().contains({3, option | shift | command}));
  EXPECT_EQ(manager.chords()->chords[ShortcutCommand::toggleFlow], std::nullopt);  // the toggle is a hot key, not a tap chord

  AppSettings changed = AppSettings::defaults();
  changed.chords[ShortcutCommand::toggleFlow]->keyCode = 5;
  changed.chords[ShortcutCommand::capture] = StoredChord::read(8, 0x180000);
  settings.set(changed);
  desktop.runUntilIdle();
  // Two are left: the toggle, moved from key 3 to key 5, and the new capture chord. The old toggle
  // registration must be gone, or there would be three.
  EXPECT_EQ(desktop.hotKeys().registered().size(), 2u);
  EXPECT_TRUE(desktop.hotKeys().registered().contains({5, option | shift | command}));

  tier.set(kit::Tier::nextPastes);
  desktop.runUntilIdle();
  EXPECT_EQ(wiring.center().tier, kit::Tier::nextPastes);
}

// The copyNext tier and the shown proposal are both needed, or next and Yes would not be
// registered and their presses would do nothing. The Flow is off, so the toggle asks for on.
// Capture has no case of its own and arrives through runFromKey.
TEST_F(HotKeyWiringTest, PressesRunTheirCommands) {
  AppSettings s = AppSettings::defaults();
  s.chords[ShortcutCommand::next] = StoredChord::read(45, 0x1A0000);
  s.chords[ShortcutCommand::capture] = StoredChord::read(8, 0x180000);
  settings.set(s);
  tier.set(kit::Tier::copyNext);
  wiring.start();
  wiring.setProposalIsShown(true);
  press(3, option | shift | command);
  press(36, option | command);
  press(45, option | shift | command);
  press(8, option | command);
  EXPECT_EQ(ran, (std::vector<std::string>{"flowOn", "yes", "next hotkey", "capture"}));
}

// Key 3 is taken elsewhere, so the first apply journals one refusal with retry false.
TEST_F(HotKeyWiringTest, ALayoutChangeMovesTheVChordsAndAWakeRetriesRefusedKeys) {
  desktop.hotKeys().holdElsewhere(3, option | shift | command);
  wiring.start();
  EXPECT_EQ(refusedJournals("false"), 1);

  desktop.keyboardLayout().select(Layout::dvorak);
  desktop.runUntilIdle();
  // The paste chord moves to key code 47 under Dvorak. The same change also applies the hot keys
  // again, but an already refused key is not journaled anew by an ordinary apply, so the retry
  // count stays 0.
  EXPECT_EQ(manager.chords()->chords[ChordSlot::paste()]->keyCode, 47);
  EXPECT_EQ(refusedJournals("true"), 0);

  desktop.sleepWake().wake();
  desktop.runUntilIdle();
  // A wake retries with the chord still taken, which journals the refusal once more, this time
  // with retry true.
  EXPECT_EQ(refusedJournals("true"), 1);

  // With the chord free, the next wake registers it and empties the refused set; the wake after
  // that finds nothing to retry, so the count stays at 1.
  desktop.hotKeys().releaseElsewhere(3, option | shift | command);
  desktop.sleepWake().wake();
  desktop.runUntilIdle();
  EXPECT_TRUE(wiring.center().refused().empty());
  desktop.sleepWake().wake();  // nothing refused: no retry
  desktop.runUntilIdle();
  EXPECT_EQ(refusedJournals("true"), 1);
}

// While recording, nothing may stay registered, or a chord being typed could run a command instead
// of being recorded. Ending it brings back the one default chord this tier and state allow, the
// toggle.
TEST_F(HotKeyWiringTest, RecordingTakesEveryKeyFromTheHotKeysAndTheTap) {
  wiring.start();
  wiring.beginRecording();
  EXPECT_TRUE(manager.isRecording());
  EXPECT_TRUE(desktop.hotKeys().registered().empty());
  wiring.endRecording();
  EXPECT_FALSE(manager.isRecording());
  EXPECT_EQ(desktop.hotKeys().registered().size(), 1u);
}

}  // namespace
}  // namespace hot_key_wiring_test
}  // namespace tavilune::app
