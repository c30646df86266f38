/*
 * Pins the strings that stand for a field's nature, a form ask and a way to the keyboard, and
 * which kinds of copy a fill may write as text. The names are checked from value to string and
 * back, including strings that must be refused.
 */
#include "kit/Destination/form_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "kit/Destination/field_keyboard.h"
#include "kit/Destination/form_ask.h"
#include "kit/Destination/form_copy.h"

namespace tavilune::kit {
namespace form_field_test {
namespace {

// The raw values travel to the journal and to the core: exact strings, both ways.
TEST(FormValuesTest, RawValuesReadBothWaysAndOnlyExactly) {
  EXPECT_EQ(FormField::natureNames.name(FormField::Nature::Text), "text");
  EXPECT_EQ(FormField::natureNames.name(FormField::Nature::Secure), "secure");
  EXPECT_EQ(FormField::natureNames.name(FormField::Nature::NotText), "notText");
  EXPECT_EQ(FormField::natureNames.value("notText"), FormField::Nature::NotText);
  // Case matters and there is no nearest match: a string that differs in one capital gives no
  // value.
  EXPECT_EQ(FormField::natureNames.value("Text"), std::nullopt);
  EXPECT_EQ(FormField::natureNames.value("nottext"), std::nullopt);

  EXPECT_EQ(formAskNames.name(FormAsk::manual), "manual");
  EXPECT_EQ(formAskNames.name(FormAsk::enhanced), "enhanced");
  EXPECT_EQ(formAskNames.name(FormAsk::none), "none");
  EXPECT_EQ(formAskNames.value("enhanced"), FormAsk::enhanced);
  EXPECT_EQ(formAskNames.value("Manual"), std::nullopt);

  EXPECT_EQ(FieldKeyboard::wayNames.name(FieldKeyboard::Way::same), "same");
  EXPECT_EQ(FieldKeyboard::wayNames.name(FieldKeyboard::Way::frame), "frame");
  EXPECT_EQ(FieldKeyboard::wayNames.name(FieldKeyboard::Way::none), "none");
  EXPECT_EQ(FieldKeyboard::wayNames.value("frame"), FieldKeyboard::Way::frame);
  // A word that is no name of a way gives an empty result, not `none`, which is a way of its own.
  EXPECT_EQ(FieldKeyboard::wayNames.value("unasked"), std::nullopt);
}

TEST(FormValuesTest, FilesAndPicturesAreNoTextForAFill) {
  // Blank and table copies count as text too; only files and pictures do not.
  const std::pair<ItemKind, bool> cases[] = {
      {ItemKind::text, true},  {ItemKind::email, true},   {ItemKind::link, true},
      {ItemKind::file, false}, {ItemKind::image, false},  {ItemKind::phone, true},
      {ItemKind::address, true}, {ItemKind::table, true}, {ItemKind::blank, true},
  };
  // Stops the build when the number of kinds changes, until this table has a row for each.
  static_assert(std::size(cases) == kAllItemKinds.size());
  for (const auto& [kind, text] : cases) {
    // The extra parentheses keep the commas of the braced initializer from splitting the macro's
    // arguments.
    EXPECT_EQ((FormCopy{.id = "c1", .kind = kind, .text = "x"}.isText()), text) << rawValue(kind);
  }
}

}  // namespace
}  // namespace form_field_test
}  // namespace tavilune::kit
