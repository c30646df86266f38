// What the key events delivered reaches the fields alone, without a desktop:
// in order with the moves, once, and through the hooks for a spreadsheet
// and a field that keeps the focus on Tab.
#include "platform/sim/typed_keys.h"

#include <gtest/gtest.h>

namespace tavilune::platform::sim {
namespace {

using Move = TypedKeys::Move;

TextApp twoFields() {
  return TextApp{.pid = 7,
                 .name = "Form",
                 .bundleID = "com.example.form",
                 .fields = {TextAppField{.name = "a", .text = {}}, TextAppField{.name = "b", .text = {}}},
                 .focused = 0};
}

TEST(TypedKeys, TakesTextAndMovesInOrderAndOnlyOnce) {
  int keptOnTab = 0;
  TypedKeys keys(TypedKeys::Hooks{.isSheet = [](const TextApp&) { return false; },
                                  .fillCells = [](TextApp&, std::string_view) {},
                                  .keepsFocusOnTab = [&](const TextApp&) { return ++keptOnTab, false; }});
  TextApp app = twoFields();
  keys.startAt(app.pid, 3);  // what came before launch is not the fields'
  // "xyz" came before; then "old", ⌘A, a pasted tab and "new" in its place, a Tab key, "b!".
  const std::string received = "xyzold\tnew\tb!";
  const std::vector<std::pair<std::size_t, Move>> moves{{6, Move::selectAll}};
  ASSERT_TRUE(keys.take(app, received, {10}, moves));
  EXPECT_EQ(app.fields[0].text, "\tnew");
  EXPECT_EQ(app.fields[1].text, "b!");
  EXPECT_EQ(app.focused, 1u);
  EXPECT_EQ(keptOnTab, 1);
  EXPECT_FALSE(keys.take(app, received, {10}, moves));
  EXPECT_EQ(app.fields[1].text, "b!");
}

TEST(TypedKeys, ASpreadsheetAndAFieldThatKeepsTheFocusAnswerThroughTheHooks) {
  std::string filled;
  TypedKeys keys(TypedKeys::Hooks{
      .isSheet = [](const TextApp&) { return true; },
      .fillCells = [&](TextApp&, std::string_view text) { filled += text; },
      .keepsFocusOnTab = [](const TextApp&) { return true; }});
  TextApp app = twoFields();
  keys.startAt(app.pid, 0);
  ASSERT_TRUE(keys.take(app, "1\t2", {1}, {}));
  EXPECT_EQ(filled, "12");
  EXPECT_EQ(app.focused, 0u);
  EXPECT_EQ(app.fields[0].text, "");
}

}  // namespace
}  // namespace tavilune::platform::sim
