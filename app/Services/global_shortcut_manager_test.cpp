#include "app/Services/global_shortcut_manager.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using platform::EventFlags::command;
using platform::EventFlags::control;
using platform::EventFlags::option;
using platform::EventFlags::shift;
using Layout = platform::sim::KeyboardLayout::Layout;
using kit::KeyChord;

// Stored chords with none but the paste chord, ⌘V in the compact form.
ShortcutChords onlyThePasteChord() {
  ShortcutChords chords;
  chords[ChordSlot::paste()] = StoredChord::read(9, 0x2000);
  return chords;
}

class GlobalShortcutManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
  }
  platform::sim::Desktop desktop;
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  GlobalShortcutManager manager{translator};
};

TEST_F(GlobalShortcutManagerTest, ReadsEitherModifierForm) {
  struct Case {
    int64_t stored;
    uint64_t flags;
  };
  for (const Case& c : {Case{0x2000, command}, Case{0x100000, command},
                        Case{0x3000, shift | command}, Case{0x800 | 0x40000, option | control},
                        Case{0x1E0000 | 0x3C00, shift | control | option | command},
                        Case{0x10000 | 0x1, 0}, Case{-1, 0}}) {
    EXPECT_EQ(StoredChord::flagsFrom(c.stored), c.flags) << c.stored;
  }
}

TEST_F(GlobalShortcutManagerTest, WritesChordsWithGlyphsInOrderThenTheKeyName) {
  struct Case {
    int64_t keyCode, modifiers;
    const char* text;
  };
  for (const Case& c : {Case{9, 0x100000, "⌘V"}, Case{3, 0x3000, "⇧⌘F"},
                        Case{49, 0x80000, "⌥Space"}, Case{-1, 0x3000, ""},
                        Case{40, 0x1E0000, "⌃⌥⇧⌘K"}, Case{53, 0, "⎋"},
                        Case{76, 0, "⌤"}, Case{130, 0x2000, "⌘Key 130"},
                        Case{39, 0, "'"}}) {
    EXPECT_EQ(GlobalShortcutManager::displayString(c.keyCode, c.modifiers, translator), c.text)
        << c.keyCode;
  }
}

TEST_F(GlobalShortcutManagerTest, WithoutAnInputSourceKeysAreNamedByNumber) {
  desktop.keyboardLayout().select(Layout::noInputSource);
  EXPECT_EQ(GlobalShortcutManager::keyName(9, translator), "Key 9");
  EXPECT_EQ(translator.nativeKeyCode("v", 9), 9);
}

TEST_F(GlobalShortcutManagerTest, ChordsOnTheVKeyFollowTheLayoutsOwnV) {
  desktop.keyboardLayout().select(Layout::dvorak);
  ShortcutChords settings = onlyThePasteChord();
  settings[ShortcutCommand::pasteAll] = StoredChord::read(9, 0x120000);
  settings[ShortcutCommand::back] = StoredChord::read(11, 0x120000);
  manager.updateFrom(settings);

  auto chords = manager.chords();
  EXPECT_EQ(chords->nativePasteKeyCode, 47);
  EXPECT_EQ(chords->nativeCopyKeyCode, 34);
  EXPECT_EQ(chords->nativeCutKeyCode, 11);
  EXPECT_EQ(chords->chords[ChordSlot::paste()]->keyCode, 47);
  EXPECT_EQ(chords->chords[ShortcutCommand::pasteAll]->keyCode, 47);
  // stored keys other than V stay as stored
  EXPECT_EQ(chords->chords[ShortcutCommand::back]->keyCode, 11);
  EXPECT_EQ(chords->keyChars[ChordSlot(ShortcutCommand::back).index()], "x");
  EXPECT_EQ(chords->chords[ShortcutCommand::toggleFlow], std::nullopt);

  auto policy = manager.gatePolicy(false, true, false);
  EXPECT_EQ(policy.paste, (KeyChord{47, KeyChord::Modifiers::command()}));
  EXPECT_TRUE(policy.copies.contains({34, KeyChord::Modifiers::command()}));
  EXPECT_TRUE(policy.copies.contains({11, KeyChord::Modifiers::command()}));
  EXPECT_TRUE(policy.shortcuts.contains(
      {47, KeyChord::Modifiers::of({KeyChord::Modifiers::command(), KeyChord::Modifiers::shift()})}));
  EXPECT_TRUE(policy.flowOn);
}

TEST_F(GlobalShortcutManagerTest, APasteChordOnAnotherKeyStaysWhereItIs) {
  ShortcutChords settings;
  settings[ChordSlot::paste()] = StoredChord::read(47, 0x180000);
  manager.updateFrom(settings);
  EXPECT_EQ(manager.chords()->chords[ChordSlot::paste()]->keyCode, 47);
  EXPECT_EQ(manager.gatePolicy(false, true, false).paste,
            (KeyChord{47, KeyChord::Modifiers::of({KeyChord::Modifiers::command(),
                                                   KeyChord::Modifiers::option()})}));
}

TEST_F(GlobalShortcutManagerTest, BeforeTheFirstUpdateTheUSKeysAndTheToggleChordApply) {
  auto policy = manager.gatePolicy(false, true, false);
  EXPECT_EQ(policy.paste, (KeyChord{9, KeyChord::Modifiers::command()}));
  const auto commandShift =
      KeyChord::Modifiers::of({KeyChord::Modifiers::command(), KeyChord::Modifiers::shift()});
  EXPECT_TRUE(policy.shortcuts.contains({3, commandShift}));
  manager.updateFrom(onlyThePasteChord());
  EXPECT_FALSE(manager.gatePolicy(false, true, false).shortcuts.contains({3, commandShift}));
}

}  // namespace
}  // namespace tavilune::app
