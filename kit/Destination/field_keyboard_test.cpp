/*
 * Checks how a snapshot of a field and of the focused element is judged. Each row gives one
 * snapshot with the expected way and whether a paste replaces all the text. The rows follow the
 * order of the decision: the field must be plain text and something must have the focus, then the
 * field's own element is accepted, and any other element must be insecure text at the same place.
 */
#include "kit/Destination/field_keyboard.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavilune::kit {
namespace field_keyboard_test {
namespace {

using Way = FieldKeyboard::Way;
using Focused = FieldKeyboard::Focused;

// Spans 100 to 340 across and 200 to 222 down; the frames in the rows are small departures from
// it.
constexpr ui::Rect kField{100, 200, 240, 22};

// A focused element that isn't the field's own but passes the text and password checks, so its
// frame decides the outcome.
Focused other(std::optional<ui::Rect> frame, bool selectsAll = true) {
  return {.isSameElement = false, .isText = true, .isSecure = false, .frame = frame,
          .selectsAll = selectsAll};
}

TEST(FieldKeyboardTest, FindsHowTheKeyboardReachesTheField) {
  struct Case {
    const char* name;
    FieldKeyboard keyboard;
    Way way;
    bool replacesAll;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The field's own element is accepted before its frame or its text and secure flags are looked
  // at, hence "same" without a frame. For another element the tolerance of 1 is inclusive and
  // applies to each measure: 101, 199, 241, 21 passes, 101.01 in x does not. A width of -240 from
  // x 340 standardises to 240 from x 100, the field's own place. A NaN difference fails the
  // comparison and so never matches.
  const Case cases[] = {
      {"no known element", FieldKeyboard::none(), Way::none, false},
      {"not plain text, focus on its own element",
       {.isPlainText = false, .frame = kField, .focused = Focused{.isSameElement = true, .selectsAll = true}},
       Way::none, false},
      {"no focused element", {.isPlainText = true, .frame = kField}, Way::none, false},
      {"own element with no frame known, all selected",
       {.isPlainText = true, .focused = Focused{.isSameElement = true, .selectsAll = true}},
       Way::same, true},
      {"own element, part selected",
       {.isPlainText = true, .frame = kField, .focused = Focused{.isSameElement = true, .selectsAll = false}},
       Way::same, false},
      {"own element that reads as secure and not text",
       {.isPlainText = true, .focused = Focused{.isSameElement = true, .isText = false, .isSecure = true, .selectsAll = true}},
       Way::same, true},
      {"another text element off by exactly 1 point each way",
       {.isPlainText = true, .frame = kField, .focused = other(ui::Rect{101, 199, 241, 21})},
       Way::frame, true},
      {"off by 1.01 in x", {.isPlainText = true, .frame = kField, .focused = other(ui::Rect{101.01, 200, 240, 22})},
       Way::none, false},
      {"off by 1.01 in height", {.isPlainText = true, .frame = kField, .focused = other(ui::Rect{100, 200, 240, 23.01})},
       Way::none, false},
      {"same place, part selected", {.isPlainText = true, .frame = kField, .focused = other(kField, false)},
       Way::frame, false},
      {"same place but not text",
       {.isPlainText = true, .frame = kField, .focused = Focused{.isText = false, .frame = kField, .selectsAll = true}},
       Way::none, false},
      {"same place but a password field",
       {.isPlainText = true, .frame = kField, .focused = Focused{.isText = true, .isSecure = true, .frame = kField, .selectsAll = true}},
       Way::none, false},
      {"same place, the field's own frame unknown", {.isPlainText = true, .focused = other(kField)}, Way::none, false},
      {"the focused frame unknown", {.isPlainText = true, .frame = kField, .focused = other(std::nullopt)},
       Way::none, false},
      {"a negative width compares standardised",
       {.isPlainText = true, .frame = kField, .focused = other(ui::Rect{340, 200, -240, 22})},
       Way::frame, true},
      {"a frame holding NaN is no place",
       {.isPlainText = true, .frame = kField, .focused = other(ui::Rect{nan, 200, 240, 22})},
       Way::none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.keyboard.way(), c.way);
    // Checked apart from the way, because replacesAll() makes its own decision instead of calling
    // way(): a reachable field with part of its text selected must still answer false.
    EXPECT_EQ(c.keyboard.replacesAll(), c.replacesAll);
  }
}

}  // namespace
}  // namespace field_keyboard_test
}  // namespace tavilune::kit
