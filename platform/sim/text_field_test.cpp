/*
 * Drives the simulated field through a window, so that keys and clicks take the route they take in
 * use. Keys reach the field only once it is first responder, which is why most tests call
 * makeFirstResponder before typing. The checks cover UTF-16 counting, the life of the editor,
 * typing and Delete, the Return and Escape handlers, and which fields can take the keyboard.
 */
#include "platform/sim/text_field.h"

#include <gtest/gtest.h>

#include "platform/sim/window.h"

namespace tavilune::platform::sim {
namespace {

// One field covering x 10 to 110 and y 10 to 32, so a click at {20, 20} hits it and one at {200,
// 200} misses. It is built without a pasteboard.
struct FieldInWindow : ::testing::Test {
  Window window;
  std::shared_ptr<TextField> field = std::make_shared<TextField>();
  void SetUp() override {
    field->frame = {10, 10, 100, 22};
    window.contentView().addSubview(field);
  }
};

TEST(Utf16, LengthsAndOffsets) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("é"), 1u);
  EXPECT_EQ(utf16Length("😀"), 2u);
  EXPECT_EQ(utf16Length("a😀b"), 4u);
  EXPECT_EQ(utf8Offset("a😀b", 1), 1u);
  EXPECT_EQ(utf8Offset("a😀b", 2), 5u);  // inside the pair: the whole character
  EXPECT_EQ(utf8Offset("a😀b", 3), 5u);
  // A byte that is not valid UTF-8 still counts as one unit.
  EXPECT_EQ(utf16Length("\xff"), 1u);
}

TEST_F(FieldInWindow, TheEditorLivesWhileFirstResponder) {
  field->string = "hello";
  EXPECT_FALSE(field->editorSelection());
  // Without an editor even an empty range at 0 is refused.
  EXPECT_FALSE(field->setEditorSelection({0, 0}));
  ASSERT_TRUE(window.makeFirstResponder(field.get()));
  EXPECT_EQ(field->editorSelection(), (TextRange{0, 5}));
  ASSERT_TRUE(window.makeFirstResponder(nullptr));
  EXPECT_FALSE(field->editorSelection());
}

TEST_F(FieldInWindow, TypingReplacesTheSelectionInUtf16Units) {
  field->string = "a😀b";
  int changes = 0;
  field->onChange = [&] { ++changes; };
  window.makeFirstResponder(field.get());
  // Units 1 and 2 are the two halves of the emoji, so the whole character is selected.
  ASSERT_TRUE(field->setEditorSelection({1, 2}));
  window.type("xy");
  EXPECT_EQ(field->string, "axyb");
  EXPECT_EQ(field->editorSelection(), (TextRange{3, 0}));
  // One change for each typed character: "x" replaces the emoji, then "y" goes in at the caret.
  EXPECT_EQ(changes, 2);
  field->setEditorSelection({4, 0});
  window.type("😀");
  EXPECT_EQ(field->editorSelection(), (TextRange{6, 0}));
  // The emoji took the caret from 4 to 6, and a single Delete must remove both units and bring it
  // back to 4.
  window.press(KeyPress::Named::Delete);
  EXPECT_EQ(field->string, "axyb");
  EXPECT_EQ(field->editorSelection(), (TextRange{4, 0}));
  field->setEditorSelection({99, 3});
  EXPECT_EQ(field->editorSelection(), (TextRange{4, 0}));
}

TEST_F(FieldInWindow, ReturnAndEscapeAreReported) {
  int returns = 0, escapes = 0;
  field->onReturn = [&] { ++returns; };
  field->onEscape = [&] { ++escapes; };
  EXPECT_FALSE(window.press(KeyPress::Named::Return));  // nobody has the keyboard
  window.makeFirstResponder(field.get());
  window.press(KeyPress::Named::Return);
  window.press(KeyPress::Named::Escape);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(escapes, 1);
}

TEST_F(FieldInWindow, FirstResponderRefusals) {
  // Each row breaks just one of the three conditions, so a refusal points to that condition.
  const struct {
    const char* name;
    bool editable, enabled, hidden;
  } cases[] = {{"not editable", false, true, false}, {"disabled", true, false, false}, {"hidden", true, true, true}};
  for (const auto& c : cases) {
    field->editable = c.editable;
    field->enabled = c.enabled;
    field->hidden = c.hidden;
    EXPECT_FALSE(window.makeFirstResponder(field.get())) << c.name;
  }
  auto other = std::make_shared<TextField>();
  Window elsewhere;
  elsewhere.contentView().addSubview(other);
  // This field could take the keyboard, but it sits in another window's view tree.
  EXPECT_FALSE(window.makeFirstResponder(other.get()));
}

TEST_F(FieldInWindow, AClickTakesTheKeyboardAndHiddenViewsTakeNoClicks) {
  EXPECT_EQ(window.click({20, 20}), field.get());
  EXPECT_EQ(window.firstResponder(), field.get());
  EXPECT_EQ(window.click({200, 200}), nullptr);
  field->hidden = true;
  // Hit testing itself passes over a hidden view, so no click can reach it.
  EXPECT_EQ(window.viewAt({20, 20}), nullptr);
}

}  // namespace
}  // namespace tavilune::platform::sim
