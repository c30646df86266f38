// Typing, pasting, Tab and Delete reach the focused field of the application
// in front.
#include "platform/sim/text_apps.h"

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/hotkeys.h"
#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

constexpr int64_t kV = 9, kA = 0, kTab = 48, kDelete = 51;

TEST(TextApps, KeysAndPastesFillTheFocusedFieldAndTabMovesOn) {
  Desktop desktop;
  TextApps& apps = desktop.textApps();
  ASSERT_TRUE(apps.launch("Notes", {}));
  ASSERT_TRUE(apps.launch("Mail", {"Name", "Email"}));
  // A name that is already running can't be launched again, even with another list of fields.
  EXPECT_FALSE(apps.launch("Mail", {}));
  EXPECT_EQ(apps.app("Mail")->bundleID, "com.example.mail");

  desktop.pasteboards().general().copyText("Ada");
  ASSERT_TRUE(apps.focus("Mail", "Name"));
  EXPECT_EQ(desktop.workspace().frontmostApplication()->name, "Mail");
  KeyEvents& keys = desktop.keyEvents();
  // Traced through Name: the paste gives "Ada", the plain key makes it "Adaa", and Delete takes it
  // back to "Ada". Tab then moves to Email, where the same paste lands again.
  keys.press(kV, EventFlags::command);
  keys.press(kA);
  keys.press(kDelete);
  keys.press(kTab);
  keys.press(kV, EventFlags::command);
  EXPECT_EQ(apps.text("Mail", "Name"), "Ada");
  EXPECT_EQ(apps.text("Mail", "Email"), "Ada");
  EXPECT_EQ(apps.app("Mail")->focused, 1u);

  // Tab past the last field comes back to the first; an application in the
  // back receives nothing.
  keys.press(kTab);
  // Two fields, so the step from index 1 wraps: (1 + 1) % 2 is 0.
  EXPECT_EQ(apps.app("Mail")->focused, 0u);
  // Notes was launched without fields, so the key pressed next has nowhere to go. Mail's text must
  // stay as it was.
  ASSERT_TRUE(apps.activate("Notes"));
  keys.press(kA);
  EXPECT_EQ(apps.text("Mail", "Name"), "Ada");
  EXPECT_FALSE(apps.focus("Mail", "Phone"));
  EXPECT_EQ(apps.text("Mail", "Phone"), std::nullopt);
  EXPECT_FALSE(apps.activate("Safari"));
}

TEST(TextApps, APastedTabStaysInTheFieldAndOnlyTheTabKeyMovesOn) {
  Desktop desktop;
  TextApps& apps = desktop.textApps();
  ASSERT_TRUE(apps.launch("Sheet", {"A", "B"}));
  KeyEvents& keys = desktop.keyEvents();
  desktop.pasteboards().general().copyText("1\t2");
  keys.press(kV, EventFlags::command);
  // Text entered as a string may hold a tab too, and that one also stays in the field. Only the
  // press of kTab below moves to B.
  keys.enterText("\tÃ©");
  keys.press(kTab);
  keys.press(kA);
  keys.press(kDelete);
  // The first Delete removes the "a" just typed in B. This one finds B empty and must change
  // nothing, above all not reach back into A.
  keys.press(kDelete);
  keys.press(kTab);
  EXPECT_EQ(apps.text("Sheet", "A"), "1\t2\tÃ©");
  EXPECT_EQ(apps.text("Sheet", "B"), "");
  EXPECT_EQ(apps.app("Sheet")->focused, 0u);
}

TEST(TextApps, ARegisteredHotKeyGoesToItsOwnerAndNotToTheFrontField) {
  Desktop desktop;
  TextApps& apps = desktop.textApps();
  ASSERT_TRUE(apps.launch("Mail", {"Name"}));
  ASSERT_TRUE(apps.focus("Mail", "Name"));
  HotKeys& hotKeys = desktop.hotKeys();
  // Command-Shift-A in the hot-key modifier form.
  ASSERT_TRUE(hotKeys.registerHotKey(kA, 0x100 | 0x200, HotKeyID{.signature = 1, .id = 7}, 0).ref);
  std::vector<HotKeyEventKind> heard;
  ASSERT_TRUE(hotKeys.installHandler([&](HotKeyEventKind kind, std::optional<HotKeyID> id) {
    // Only the id registered above is counted, so an event for another hot key would not pass for
    // this one.
    if (id && id->id == 7) heard.push_back(kind);
    return 0;
  }));

  KeyEvents& keys = desktop.keyEvents();
  // The held modifiers apply to the presses that follow, so they are set before the key and
  // cleared after it. Left held, they would turn the later plain press into the hot key again.
  keys.hold(EventFlags::command | EventFlags::shift);
  keys.press(kA);
  keys.hold(0);
  desktop.runUntilIdle();
  EXPECT_EQ(heard, (std::vector{HotKeyEventKind::pressed, HotKeyEventKind::released}));
  EXPECT_EQ(apps.text("Mail", "Name"), "");

  // The same key with other modifiers is an ordinary key.
  keys.press(kA);
  desktop.runUntilIdle();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(apps.text("Mail", "Name"), "a");
}

}  // namespace
}  // namespace tavilune::platform::sim
