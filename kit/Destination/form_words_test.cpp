/*
 * Pins the exact English that form filling puts in front of a person, and the raw names of the
 * causes that stop a form. The tests are tables: each row pairs an input or a finished sentence
 * with the text expected, and a loop compares them. Nothing is shared between tests, so a row can
 * be added or dropped on its own. A change of wording has to be made here as well, since whole
 * strings are compared, down to commas and full stops.
 */
#include "kit/Destination/form_words.h"

#include <gtest/gtest.h>

#include "kit/Destination/form_refusal.h"

namespace tavilune::kit {
namespace form_words_test {
namespace {

// The first count is said even at zero, while later parts appear only above zero; -1 therefore
// reads like 0 and gives "3 to fill". A result leaves `waiting` out altogether: 2 filled, 1 not
// reached, 2 waiting and 3 for you becomes "2 filled, 1 not reached, 3 for you".
TEST(FormWordsTest, PlanAndResultSayTheCounts) {
  struct Case {
    std::string said;
    std::string expected;
  };
  const Case cases[] = {
      {FormWords::plan(0, 0), "0 to fill"},
      {FormWords::plan(3, 0), "3 to fill"},
      {FormWords::plan(1, 1), "1 to fill, 1 for you"},
      {FormWords::plan(3, -1), "3 to fill"},
      {FormWords::result({}), "0 filled"},
      {FormWords::result({.waiting = 5}), "0 filled"},
      {FormWords::result({.filled = 4}), "4 filled"},
      {FormWords::result({.filled = 2, .notReached = 1, .waiting = 2, .forYou = 3}),
       "2 filled, 1 not reached, 3 for you"},
      {FormWords::result({.filled = 12345, .forYou = 1}), "12345 filled, 1 for you"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.said, c.expected);
}

// Names are spoken for one or two fields, and only if there is a usable name for each of them.
// Otherwise the sentence falls back to the count, with "field is" or "fields are" to match it.
TEST(FormWordsTest, YoursNamesTheFieldsOnlyWhenEveryOneIsShort) {
  // These two strings sit on either side of the limit: a name of 18 characters is still said, one
  // of 19 is not.
  const std::string eighteen = "Billing address 2:";   // 18 characters
  const std::string nineteen = "Billing address 12:";  // 19
  // 18 characters of 20 code points: each flag is one character of two.
  const std::string flags = "\U0001F1EB\U0001F1F7 and \U0001F1E9\U0001F1EA abcdefghij";
  struct Case {
    const char* name;
    std::vector<std::string> names;
    int count;
    std::string expected;
  };
  // The count decides before the names do: with 0 fields left, "Email" is ignored and just Save is
  // mentioned. The flags row takes 32 bytes and 20 code points but 18 visible characters, so it
  // passes only if length is measured in characters as read. One long name among two drops both,
  // as the sentence never mixes a name with a count.
  const Case cases[] = {
      {"nothing left", {"Email"}, 0, "Save is yours."},
      {"one short name", {"Email"}, 1, "Email is yours, and so is Save."},
      {"two short names", {"Name", "Phone"}, 2, "Name and Phone are yours, and so is Save."},
      {"three short names", {"A", "B", "C"}, 3, "3 fields are yours, and so is Save."},
      {"a name of 18 characters", {eighteen}, 1, eighteen + " is yours, and so is Save."},
      {"characters, not bytes", {flags}, 1, flags + " is yours, and so is Save."},
      {"a name of 19 characters", {nineteen}, 1, "1 field is yours, and so is Save."},
      {"fewer names than fields", {"Email"}, 2, "2 fields are yours, and so is Save."},
      {"one name too long of two", {"Email", nineteen}, 2, "2 fields are yours, and so is Save."},
      {"no names", {}, 1, "1 field is yours, and so is Save."},
      {"an empty name is no name", {""}, 1, "1 field is yours, and so is Save."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormWords::yours(c.names, c.count), c.expected);
  }
}

// Three enums go through the same `reason` overload set: what is left to the person, what was sent
// but not confirmed, and what was missed.
TEST(FormWordsTest, EveryReasonOfTheFillHasItsPhrase) {
  EXPECT_EQ(FormWords::reason(core::FillForYou::NotText), "not a text field");
  EXPECT_EQ(FormWords::reason(core::FillForYou::Secure), "Tavilune never fills a password");
  EXPECT_EQ(FormWords::reason(core::FillForYou::NoCopy), "no copy left for it");
  EXPECT_EQ(FormWords::reason(core::FillSentWhy::NotReadable), "this app does not let it be read back");
  EXPECT_EQ(FormWords::reason(core::FillSentWhy::Differs), "the field holds something else");
  EXPECT_EQ(FormWords::reason(core::FillMissWhy::NoFocus), "the cursor could not be put here");
  EXPECT_EQ(FormWords::reason(core::FillMissWhy::CursorMoved), "the cursor moved before the paste");
  EXPECT_EQ(FormWords::reason(core::FillMissWhy::PasteNotSent), "the paste could not be sent");
  EXPECT_EQ(FormWords::reason(core::FillMissWhy::CopyBeingRead), "your last copy was still being read");
  EXPECT_EQ(FormWords::reason(core::FillMissWhy::FieldGone), "this field left the window");
  EXPECT_EQ(FormWords::reason(core::FillMissWhy::CopyGone), "its copy left the Flow");
  EXPECT_EQ(FormWords::reportThisApp, "Report This App\u2026");
}

// The expected notices are matched by position, so they must stand in the order of
// `kAllFormRefusals`. A refusal inserted in the middle needs its row at the same place.
TEST(FormRefusalTest, EachRefusalHasItsNoticeInOrder) {
  const NotifNotice expected[] = {
      {"Destination Mode did not start", "Flow is off. Turn it on and copy what goes into the form."},
      {"Destination Mode did not start", "No copy waits in the Flow. Copy what goes into the form."},
      {"Destination Mode did not start", "Bring the form's window in front, then start again."},
      {"Destination Mode did not start", "Tavilune needs Accessibility access to see the fields."},
      {"Nothing was filled", "The form is no longer in front. Bring it back, press Fill."},
      {"The fill was not undone", "The Flow changed since the fill."},
  };
  // Has to be an ASSERT: the loop runs to the size of `kAllFormRefusals` and would read past the
  // end of `expected` if that table were shorter.
  ASSERT_EQ(std::size(expected), kAllFormRefusals.size());
  for (std::size_t i = 0; i < kAllFormRefusals.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(notice(kAllFormRefusals[i]), expected[i]);
    EXPECT_EQ(notice(kAllFormRefusals[i]).shorter, std::nullopt);
  }
}

// Each pair is checked in both directions, from cause to name and back, so two causes cannot share
// a name unnoticed.
TEST(FormStopCauseTest, RawValuesAreTheCaseNamesExactly) {
  const std::pair<FormStopCause, const char*> cases[] = {
      {FormStopCause::Person, "person"},           {FormStopCause::FrontChanged, "frontChanged"},
      {FormStopCause::WindowMoved, "windowMoved"}, {FormStopCause::FieldGone, "fieldGone"},
      {FormStopCause::Permission, "permission"},   {FormStopCause::FlowChanged, "flowChanged"},
  };
  for (const auto& [cause, raw] : cases) {
    EXPECT_EQ(formStopCauseNames.name(cause), raw);
    EXPECT_EQ(formStopCauseNames.value(raw), cause);
  }
  // Lookup is case-sensitive, and a text that matches no cause gives nullopt instead of some
  // default cause.
  EXPECT_EQ(formStopCauseNames.value("Person"), std::nullopt);
  EXPECT_EQ(formStopCauseNames.value(""), std::nullopt);
}

}  // namespace
}  // namespace form_words_test
}  // namespace tavilune::kit
