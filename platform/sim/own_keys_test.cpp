// Keys that pass every tap while Tavilune is in front reach our key window's
// first responder, on a later main-queue turn: a field types them, takes the
// Edit menu's actions through the general pasteboard, and passes on what it
// does not take to the views it lies in. A key panel of ours takes keys with
// another application in front.
#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/text_field.h"

namespace tavilune::platform::sim {
namespace own_keys_test {
namespace {

namespace Flags = EventFlags;
constexpr int64_t kA = 0, kC = 8, kV = 9, kX = 7, kH = 4, kI = 34, kReturn = 36, kTab = 48, kDelete = 51;

// Records the named keys its subviews passed on, and takes them.
class Page final : public View {
 public:
  bool keyDown(const KeyPress& key) override {
    if (key.named == KeyPress::Named::None) return false;
    passed.push_back(key.named);
    return true;
  }
  std::vector<KeyPress::Named> passed;
};

struct OwnWindow : ::testing::Test {
  Desktop desktop;
  std::shared_ptr<Window> window =
      std::static_pointer_cast<Window>(desktop.ourWindows().makeWindow({}, {0, 0, 300, 200}));
  std::shared_ptr<Page> page = std::make_shared<Page>();
  std::shared_ptr<TextField> field = std::make_shared<TextField>(&desktop.pasteboards().general());

  void SetUp() override {
    page->frame = {0, 0, 300, 200};
    field->frame = {10, 10, 100, 22};
    page->addSubview(field);
    window->contentView().addSubview(page);
    const auto edit = [](std::string title, std::string key, std::string action) {
      return MenuItem{.title = std::move(title), .keyEquivalent = std::move(key), .responderAction = std::move(action)};
    };
    desktop.application().setMainMenu({.menus = {{"Edit",
                                                  {.items = {edit("Cut", "x", "cut:"), edit("Copy", "c", "copy:"),
                                                             edit("Paste", "v", "paste:"),
                                                             edit("Select All", "a", "selectAll:")}}}}});
    window->makeKeyAndOrderFront();
    desktop.application().activateIgnoringOtherApps();
    desktop.runUntilIdle();
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
  }
  void press(int64_t key, uint64_t flags = 0) {
    desktop.keyEvents().press(key, flags);
    desktop.runUntilIdle();
  }
  void copyElsewhere(const std::string& text) {
    PasteboardItem item;
    item.set(pasteboardType::string, pasteboardBytes(text));
    desktop.pasteboards().general().clearContents();
    desktop.pasteboards().general().writeObjects({item});
  }
  std::string clipboard() {
    const auto bytes = desktop.pasteboards().general().data(0, pasteboardType::string);
    return bytes && *bytes ? std::string((*bytes)->begin(), (*bytes)->end()) : "";
  }
};

TEST_F(OwnWindow, TypedKeysReachTheFocusedFieldOnTheMainQueue) {
  int changes = 0;
  field->onChange = [&] { ++changes; };
  desktop.keyEvents().press(kH, Flags::shift);
  EXPECT_EQ(field->string, "");  // not before the main queue's turn
  desktop.runUntilIdle();
  press(kI);
  EXPECT_EQ(field->string, "Hi");
  press(kDelete);
  EXPECT_EQ(field->string, "H");
  EXPECT_EQ(changes, 3);
  // Nothing of it went into the application's received text, as another's would.
  EXPECT_EQ(desktop.keyEvents().text(desktop.workspace().ownPid()), "");
}

TEST_F(OwnWindow, TheEditMenusActionsGoThroughTheGeneralPasteboardWithCapsLockOn) {
  field->string = "draft";
  copyElsewhere("from Notes");
  press(kA, Flags::command);
  press(kC, Flags::command | Flags::capsLock);
  EXPECT_EQ(clipboard(), "draft");
  copyElsewhere("from Notes");
  press(kV, Flags::command | Flags::capsLock | Flags::secondaryFn);
  EXPECT_EQ(field->string, "from Notes");
  EXPECT_EQ(field->editorSelection(), (TextRange{10, 0}));
  field->setEditorSelection({5, 5});
  press(kX, Flags::command);
  EXPECT_EQ(field->string, "from ");
  EXPECT_EQ(clipboard(), "Notes");
  // With Option too it is no editing equivalent, and types nothing.
  press(kV, Flags::command | Flags::option);
  EXPECT_EQ(field->string, "from ");
  // Without the menu (the application not active) the field takes no equivalents.
  desktop.textApps().launch("Notes", {});
  desktop.runUntilIdle();
  window->makeKeyAndOrderFront();
  EXPECT_FALSE(desktop.pressKey(kV, KeyPress::command, "v"));
  EXPECT_EQ(field->string, "from ");
}

// A panel that takes the keyboard is key while another application stays in
// front: keys go to it alone, and its field answers the equivalents itself.
TEST(OwnPanel, AKeyPanelTakesKeysWithAnotherApplicationInFront) {
  Desktop desktop;
  ASSERT_TRUE(desktop.textApps().launch("Notes", {"Body"}));
  auto panel = std::static_pointer_cast<Panel>(desktop.windowServer().makePanel({}));
  auto field = std::make_shared<TextField>(&desktop.pasteboards().general());
  field->frame = {0, 0, 200, 16};
  panel->contentView().addSubview(field);
  std::vector<std::string> equivalents;
  field->onKeyEquivalent = [&](const KeyPress& key) {
    equivalents.push_back(std::string(key.characters) + (key.flags & Flags::capsLock ? "+caps" : ""));
    return key.characters == "a" && field->perform(EditAction::selectAll);
  };
  panel->setFrame({100, 100, 200, 16}, false);
  panel->orderFront();
  panel->setTakesKeyboard(true);
  ASSERT_TRUE(panel->makeKey());
  ASSERT_TRUE(panel->makeFirstResponder(field.get()));
  for (const auto& [key, flags] : std::vector<std::pair<int64_t, uint64_t>>{
           {kH, 0}, {kI, 0}, {kA, Flags::command | Flags::capsLock}, {kDelete, 0}, {kI, 0}}) {
    desktop.keyEvents().press(key, flags);
    desktop.runUntilIdle();
  }
  EXPECT_EQ(field->string, "i");
  EXPECT_EQ(equivalents, (std::vector<std::string>{"a+caps"}));
  EXPECT_EQ(desktop.textApps().text("Notes", "Body"), "");
  panel->resignKey();
  desktop.keyEvents().press(kH);
  desktop.runUntilIdle();
  EXPECT_EQ(desktop.textApps().text("Notes", "Body"), "h");
  EXPECT_EQ(field->string, "i");
}

TEST_F(OwnWindow, KeysTheFieldDoesNotTakeGoOnToItsSuperview) {
  int returns = 0;
  press(kTab);
  press(kTab, Flags::shift);
  press(kReturn);
  field->onReturn = [&] { ++returns; };
  press(kReturn);
  EXPECT_EQ(page->passed,
            (std::vector<KeyPress::Named>{KeyPress::Named::Tab, KeyPress::Named::BackTab, KeyPress::Named::Return}));
  EXPECT_EQ(returns, 1);
}

TEST_F(OwnWindow, KeysGoToTheApplicationInFrontOnly) {
  ASSERT_TRUE(desktop.textApps().launch("Notes", {"Body"}));
  press(kH);
  EXPECT_EQ(desktop.textApps().text("Notes", "Body"), "h");
  EXPECT_EQ(field->string, "");
  desktop.application().activateIgnoringOtherApps();
  desktop.runUntilIdle();
  press(kI);
  EXPECT_EQ(field->string, "i");
  EXPECT_EQ(desktop.textApps().text("Notes", "Body"), "h");
}

}  // namespace
}  // namespace own_keys_test
}  // namespace tavilune::platform::sim
