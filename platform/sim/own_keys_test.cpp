// Keys that pass every tap while Tavilune is in front reach our key window's
// first responder, on a later main-queue turn: a field types them, takes the
// editing equivalents through the general pasteboard, and passes on what it
// does not take to the views it lies in.
#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/text_field.h"

namespace tavilune::platform::sim {
namespace own_keys_test {
namespace {

namespace Flags = EventFlags;
constexpr int64_t kA = 0, kC = 8, kV = 9, kX = 7, kH = 4, kI = 34, kReturn = 36, kTab = 48, kDelete = 51;

// Records the keys its subviews passed on.
class Page final : public View {
 public:
  bool keyDown(const KeyPress& key) override {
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

TEST_F(OwnWindow, EditingEquivalentsGoThroughTheGeneralPasteboardWithCapsLockOn) {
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
