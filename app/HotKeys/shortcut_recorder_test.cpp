/*
 * Checks the recording rules against a made-up system, then the real system environment and the
 * conversions between stored and displayed chords. In the rule tests, the fixture's sets decide
 * which chords count as held by the system or by another application, while letters and typed
 * characters come from the real translator on a simulated keyboard. The record helper passes the
 * current settings and a new environment to ShortcutRules::answer, so a test arranges the sets
 * first and compares the whole answer, notice text included.
 */
#include "app/HotKeys/shortcut_recorder.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "app/Shortcuts/chord_names.h"
#include "app/Services/settings_store_app_settings.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace shortcut_recorder_test {
namespace {

constexpr uint64_t shift = StoredChord::shift;
constexpr uint64_t control = StoredChord::control;
constexpr uint64_t option = StoredChord::option;
constexpr uint64_t command = StoredChord::command;
using Kind = paper::RecorderNotice::Kind;
using paper::RecorderNotice;
using Layout = platform::sim::KeyboardLayout::Layout;

class ShortcutRulesTest : public ::testing::Test {
 protected:
  // The functions read the fixture's members when asked, so changes to the sets or the layout also
  // reach an environment already made.
  ShortcutEnvironment environment() {
    return ShortcutEnvironment{
        .systemHolds = [this](const StoredChord& c) { return systemChords.contains(c); },
        .hotKeyIsFree =
            [this](const StoredChord& c) {
              // Counts the questions, so a test can show that a rule returned before the trial
              // registration or never needed it.
              ++freeQuestions;
              return !takenElsewhere.contains(c);
            },
        .typedCharacter = [this](const StoredChord& c) { return typedWithOption(c, translator); },
        .letter = [this](int64_t code) { return translator.translate(code, 0); },
    };
  }
  // The parameter hides the Command modifier constant of the same name inside this method.
  Recording record(StoredChord chord, ShortcutCommand command) {
    return ShortcutRules::answer(chord, command, set, environment());
  }
  static RecordingAnswer::Refused refusal(std::string line1, std::string line2, std::string reason) {
    return {RecorderNotice{Kind::refused, std::move(line1), std::move(line2)}, std::move(reason)};
  }

  // Declared before the translator, which is built on this desktop's keyboard layout.
  platform::sim::Desktop desktop;
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  AppSettings set = AppSettings::defaults();
  std::unordered_set<StoredChord> systemChords;
  std::unordered_set<StoredChord> takenElsewhere;
  int freeQuestions = 0;
};

TEST_F(ShortcutRulesTest, JudgesAChordByTheFirstRuleThatApplies) {
  // Back and Skip have no row in the settings and Capture has one, so a chord of Back's can be
  // taken while Capture's is refused. The value 0x120000 is Shift with Command, and 0x180000 is
  // Option with Command.
  set.chords[ShortcutCommand::back] = StoredChord::read(11, 0x120000);
  set.chords[ShortcutCommand::capture] = StoredChord::read(7, 0x180000);
  // Skip sits on a reserved chord on purpose: the answer must be the reserved refusal, not an
  // offer to take the chord from Skip.
  set.chords[ShortcutCommand::skip] = StoredChord::read(6, 0x120000);
  systemChords = {{4, control | command}};
  // This chord is asked for twice, once for a hot-key command, which is refused, and once for
  // destinationMode, which is not a hot key and so gets it.
  takenElsewhere = {{5, option | command}};
  struct Case {
    const char* name;
    StoredChord chord;
    ShortcutCommand command;
    Recording answer;
  };
  // Each case gets past the rules before the one it names. Control-Option-K, for instance, is held
  // by no command, neither reserved nor in the two sets, and so reaches the VoiceOver warning;
  // Option with key 14 gets past that too, types nothing by itself and is simply set.
  const Case cases[] = {
      {"⌘V", {9, command}, ShortcutCommand::next, RecordingAnswer::Refused{RecorderNotice::commandV(), "commandV"}},
      {"its own chord", {3, option | shift | command}, ShortcutCommand::toggleFlow, RecordingAnswer::Set{}},
      {"held by a row", {7, option | command}, ShortcutCommand::next,
       refusal("⌥⌘X was not set.", "It is already the key for “Capture with a rectangle”.", "inUse")},
      {"reserved ⇧⌘Z", {6, shift | command}, ShortcutCommand::next,
       refusal("⇧⌘Z was not set.", "Every app on the Mac answers it itself. Choose a key that nothing uses.", "reserved")},
      {"reserved ⌘Z", {6, command}, ShortcutCommand::next,
       refusal("⌘Z was not set.", "Every app on the Mac answers it itself. Choose a key that nothing uses.", "reserved")},
      {"reserved ⌥⌘Space", {49, option | command}, ShortcutCommand::destinationMode,
       refusal("⌥⌘Space was not set.", "Every app on the Mac answers it itself. Choose a key that nothing uses.", "reserved")},
      {"reserved ⌃⌘F", {3, control | command}, ShortcutCommand::destinationMode,
       refusal("⌃⌘F was not set.", "Every app on the Mac answers it itself. Choose a key that nothing uses.", "reserved")},
      {"macOS", {4, control | command}, ShortcutCommand::next,
       refusal("⌃⌘H was not set.", "macOS uses it. Its own keys are in System Settings, under Keyboard › Keyboard Shortcuts.", "system")},
      {"another application", {5, option | command}, ShortcutCommand::next,
       refusal("⌥⌘G was not set.", "Another app already holds it as a key that works everywhere. Choose another.", "taken")},
      {"held elsewhere, not a hot key", {5, option | command}, ShortcutCommand::destinationMode, RecordingAnswer::Set{}},
      {"taken from Back", {11, shift | command}, ShortcutCommand::toggleFlow,
       RecordingAnswer::Took{RecorderNotice{Kind::note, "It was the key for Back.", ""}, {ShortcutCommand::back}}},
      {"reserved and rowless", {6, shift | command}, ShortcutCommand::toggleFlow,
       refusal("⇧⌘Z was not set.", "Every app on the Mac answers it itself. Choose a key that nothing uses.", "reserved")},
      {"⌃⌥K", {40, control | option}, ShortcutCommand::next,
       RecordingAnswer::Warned{RecorderNotice{Kind::warning, "⌃⌥K is set.", "VoiceOver uses Control and Option for its own commands. With VoiceOver on, this key may not reach Tavilune."}}},
      {"⌃⌥⌘K", {40, control | option | command}, ShortcutCommand::next,
       RecordingAnswer::Warned{RecorderNotice{Kind::warning, "⌃⌥⌘K is set.", "VoiceOver uses Control and Option for its own commands. With VoiceOver on, this key may not reach Tavilune."}}},
      {"⌥⌘Z", {6, option | command}, ShortcutCommand::next, RecordingAnswer::Set{}},
      {"⌥ with a character", {0, option}, ShortcutCommand::next,
       RecordingAnswer::Warned{RecorderNotice{Kind::warning, "⌥A is set.", "On this keyboard it also types “å”, which you can no longer type while Tavilune runs."}}},
      {"⌥⇧ with a character", {0, option | shift}, ShortcutCommand::next,
       RecordingAnswer::Warned{RecorderNotice{Kind::warning, "⌥⇧A is set.", "On this keyboard it also types “Å”, which you can no longer type while Tavilune runs."}}},
      {"⌥ on a dead key", {14, option}, ShortcutCommand::next, RecordingAnswer::Set{}},
      {"⌥Space types a space", {49, option}, ShortcutCommand::next, RecordingAnswer::Set{}},
      {"F5 alone", {96, 0}, ShortcutCommand::next, RecordingAnswer::Set{}},
  };
  // The name tells which case failed, since all of them share this one assertion.
  for (const Case& c : cases) EXPECT_EQ(record(c.chord, c.command), c.answer) << c.name;
}

TEST_F(ShortcutRulesTest, TheCommandVRuleFollowsTheLayoutAndACustomisedPasteChord) {
  desktop.keyboardLayout().select(Layout::dvorak);
  // On Dvorak key 47 types “v”, so Command with that key is the paste chord there, though its key
  // code is not the 9 of the default layout.
  EXPECT_EQ(record({47, command}, ShortcutCommand::next),
            (Recording{RecordingAnswer::Refused{RecorderNotice::commandV(), "commandV"}}));
  set.chords[ChordSlot::paste()] = StoredChord::read(47, 0x180000);
  // Option is held as well, so the letter rule no longer applies; the refusal comes from equality
  // with the stored paste chord.
  EXPECT_EQ(record({47, option | command}, ShortcutCommand::next),
            (Recording{RecordingAnswer::Refused{RecorderNotice::commandV(), "commandV"}}));
}

TEST_F(ShortcutRulesTest, OnlyHotKeyCommandsAreTestRegistered) {
  // The answers are dropped because only the count matters. The first command is not a hot key,
  // and the second chord is already its command's own, so neither reaches the trial registration.
  record({2, option | command}, ShortcutCommand::destinationMode);
  record({3, option | shift | command}, ShortcutCommand::toggleFlow);  // unchanged
  EXPECT_EQ(freeQuestions, 0);
  record({45, option | shift | command}, ShortcutCommand::next);
  EXPECT_EQ(freeQuestions, 1);
}

TEST_F(ShortcutRulesTest, TheSystemEnvironmentAsksTheHotKeysAndTheLayout) {
  auto& hotKeys = desktop.hotKeys();
  auto system = ShortcutEnvironment::system(hotKeys, translator);
  // The masks are Carbon's: 0x100 is Command, 0x1100 adds Control and 0x1900 adds Option to both.
  // The second entry is disabled and the third has no key code, so neither may count.
  hotKeys.setSymbolicHotKeys(0, std::vector<platform::HotKeys::SymbolicHotKey>{
                                    {true, 49, 0x100},
                                    {false, 4, 0x1100},
                                    {true, std::nullopt, 0x100},
                                    {true, 3, 0x1900}});
  EXPECT_TRUE(system.systemHolds({49, command}));
  EXPECT_TRUE(system.systemHolds({3, control | option | command}));
  EXPECT_FALSE(system.systemHolds({4, control | command}));
  // With a failing status there is no list to read, and a chord held a moment ago is reported as
  // not held. The environment made earlier sees this because it reads the list anew.
  hotKeys.setSymbolicHotKeys(-1, std::nullopt);
  EXPECT_FALSE(system.systemHolds({49, command}));

  // 0x900 is Option with Command in Carbon's bits, the same chord as the one asked about next.
  hotKeys.holdElsewhere(5, 0x900);
  EXPECT_FALSE(system.hotKeyIsFree({5, option | command}));
  EXPECT_TRUE(system.hotKeyIsFree({6, option | command}));
  EXPECT_TRUE(hotKeys.registered().empty());  // the test registration is let go at once

  EXPECT_EQ(system.letter(0), "a");
  // The key would type a character with Option alone; with Command added, nothing is typed.
  EXPECT_EQ(system.typedCharacter({0, option | command}), std::nullopt);
}

TEST(ShownChordTest, StoredChordsShowTheirModifiersInOrderAndComeBackWhole) {
  using M = paper::Chord::Modifiers;
  // The flags are given in another order than they are shown, since the display order is fixed and
  // does not follow the caller.
  EXPECT_EQ(shownChord({9, command | control | shift | option}, "V").display(), "⌃⌥⇧⌘V");
  EXPECT_EQ(shownChord({49, option}, "Space").display(), "⌥Space");
  EXPECT_EQ(screenModifiers(command | shift), M::command | M::shift);
  EXPECT_EQ(screenModifiers(0x10000 | command), M::command) << "other flags are dropped";
  // A key code outside 0 to 65535 is held to the nearer end: -4 becomes 0 and 70000 becomes 65535.
  EXPECT_EQ(shownChord({-4, command}, "").keyCode, 0);
  EXPECT_EQ(shownChord({70000, command}, "").keyCode, 65535);
  for (const StoredChord chord : {StoredChord{3, option | shift | command}, StoredChord{76, command},
                                  StoredChord{122, 0}, StoredChord{0, control | option}}) {
    // The name is only for display, so a chord must come back whole whatever name it was shown
    // with.
    EXPECT_EQ(storedChord(shownChord(chord, "")), chord);
  }
  // 14 is 2 + 4 + 8, three of the four modifier bits, which come back as Shift, Option and
  // Command, 0x1A0000 in all; the 64 is dropped.
  EXPECT_EQ(storedChord(paper::Chord{45, M{14 | 64}, "N"}), (StoredChord{45, 0x1A0000}))
      << "bits beyond the four are no modifier";

  EXPECT_EQ(actionOf(ShortcutCommand::pasteAllAs), paper::ShortcutAction::pasteAllAs);
  EXPECT_EQ(actionOf(ShortcutCommand::toggleFlow), paper::ShortcutAction::toggleFlow);
  // Not every command has an action on the settings screens, so callers must expect none.
  EXPECT_EQ(actionOf(ShortcutCommand::pasteAll), std::nullopt);
  // Going through every action means that a newly added one fails here until it maps to a command
  // with the same raw value and back.
  for (paper::ShortcutAction action : paper::ShortcutAction::allCases) {
    EXPECT_EQ(commandOf(action).rawValue(), action.rawValue());
    EXPECT_EQ(actionOf(commandOf(action)), action);
  }
}

}  // namespace
}  // namespace shortcut_recorder_test
}  // namespace tavilune::app
