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

struct Settings {
  int64_t backShortcutKeyCode = -1, backShortcutModifiers = 0;
  int64_t repeatShortcutKeyCode = -1, repeatShortcutModifiers = 0;
  int64_t skipShortcutKeyCode = -1, skipShortcutModifiers = 0;
  int64_t openPopoverKeyCode = -1, openPopoverModifiers = 0;
  int64_t destinationModeKeyCode = -1, destinationModeModifiers = 0;
  int64_t pasteNextShortcutKeyCode = 9, pasteNextShortcutModifiers = 0x2000;
  int64_t pasteAllShortcutKeyCode = -1, pasteAllShortcutModifiers = 0;
  int64_t clearFlowShortcutKeyCode = -1, clearFlowShortcutModifiers = 0;
};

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
    EXPECT_EQ(GlobalShortcutManager::modifierFlags(c.stored), c.flags) << c.stored;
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
  Settings settings;
  settings.pasteAllShortcutKeyCode = 9;
  settings.pasteAllShortcutModifiers = 0x120000;
  settings.backShortcutKeyCode = 11;
  settings.backShortcutModifiers = 0x120000;
  manager.updateFrom(settings);

  auto chords = manager.chords();
  EXPECT_EQ(chords->nativePasteKeyCode, 47);
  EXPECT_EQ(chords->nativeCopyKeyCode, 34);
  EXPECT_EQ(chords->nativeCutKeyCode, 11);
  EXPECT_EQ(chords->pasteNextKeyCode, 47);
  EXPECT_EQ(chords->pasteAllKeyCode, 47);
  EXPECT_EQ(chords->backKeyCode, 11);  // stored keys other than V stay as stored
  EXPECT_EQ(chords->backKeyChar, "x");
  EXPECT_EQ(chords->toggleKeyCode, -1);

  auto policy = manager.gatePolicy(false, true, false);
  EXPECT_EQ(policy.paste, (KeyChord{47, KeyChord::Modifiers::command()}));
  EXPECT_TRUE(policy.copies.contains({34, KeyChord::Modifiers::command()}));
  EXPECT_TRUE(policy.copies.contains({11, KeyChord::Modifiers::command()}));
  EXPECT_TRUE(policy.shortcuts.contains(
      {47, KeyChord::Modifiers::of({KeyChord::Modifiers::command(), KeyChord::Modifiers::shift()})}));
  EXPECT_TRUE(policy.flowOn);
}

TEST_F(GlobalShortcutManagerTest, APasteChordOnAnotherKeyStaysWhereItIs) {
  Settings settings;
  settings.pasteNextShortcutKeyCode = 47;
  settings.pasteNextShortcutModifiers = 0x180000;
  manager.updateFrom(settings);
  EXPECT_EQ(manager.chords()->pasteNextKeyCode, 47);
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
  manager.updateFrom(Settings{});
  EXPECT_FALSE(manager.gatePolicy(false, true, false).shortcuts.contains({3, commandShift}));
}

}  // namespace
}  // namespace tavilune::app
