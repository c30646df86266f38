/*
 * Checks the remembered forms' wording at two levels: the sentences by themselves, then the
 * finished `NotifContent` the bar would hold. The content tests vary the width in two ways, by a
 * fake measurer that makes text tiny or huge and by a bar sized to one chosen sentence. Together
 * they show which reason is picked as room runs out. The last test repeats the choice with real
 * font measurements. The constants at the top are shared and never changed; a test that needs
 * another width works on its own `PileMetrics`.
 */
#include "kit/Destination/forms_words.h"

#include <gtest/gtest.h>

#include "kit/Destination/forms_say.h"
#include "kit/Interface/notif_layout.h"
#include "ui/fake_text_measurer.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace forms_words_test {
namespace {

using Run = NotifContent::Run;
using Runs = std::vector<Run>;
using Sign = NotifContent::Sign;
using Key = NotifContent::Key;

// Mirrors the single unstyled run the bar's code produces, so reasons can be compared with ==.
Runs plain(std::string text) { return {Run{std::move(text)}}; }

// The default metrics. With them the measurer alone decides whether a reason fits.
const PileMetrics kMetrics{};
// At this scale the full reasons below fit the default bar; with `kCramped` not even the shorter
// ones do, which brings out the fallback to the last.
const ui::FakeTextMeasurer kRoomy(0.01);
const ui::FakeTextMeasurer kCramped(50);

std::string chars(std::size_t n) { return std::string(n, 'x'); }

// Covers the lengths at which a name gives way: 28 and 29 for a form, 24 and 25 for the next
// field, 19 for a shared field. The accented name has 28 visible characters but 29 code points and
// 30 bytes, so counting either of those would wrongly turn it into "This form".
TEST(FormsWordsTest, SentencesFromNamesAndCounts) {
  // "é" written as e and a combining accent: one character as a reader sees it.
  const std::string accented28 = chars(27) + "e\u0301";
  // Both sides are optional so that plain strings and the functions that may return nothing fit in
  // one table. An empty string and nullopt are different results here: `changed(0, 0)` gives the
  // first, `nextCopyGoes({})` the second.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {FormsWords::recognized("Sign up"), "Sign up, recognized by its fields."},
      {FormsWords::recognized(accented28), accented28 + ", recognized by its fields."},
      {FormsWords::recognized(chars(29)), "This form, recognized by its fields."},
      {FormsWords::plan(5, 2, 1), "5 to fill, 2 still to copy, 1 for you"},
      {FormsWords::plan(3, 0, 0), "3 to fill"},
      {FormsWords::plan(0, 0, 2), "0 to fill, 2 for you"},
      {FormsWords::nextCopyGoes({}), std::nullopt},
      {FormsWords::nextCopyGoes({chars(24)}), "Your next copy goes to " + chars(24) + "."},
      {FormsWords::nextCopyGoes({chars(25)}), "Your next copy goes to a field."},
      {FormsWords::nextCopyGoes({"Email", "Zip"}), "Your next copies go to Email, then Zip."},
      {FormsWords::nextCopyGoes({"A", "B", "C"}), "Your next 3 copies go to the fields still to copy."},
      {FormsWords::changed(1, 0), "1 is missing"},
      {FormsWords::changed(3, 1), "1 field is new, 3 are missing"},
      {FormsWords::changed(0, 2), "2 fields are new"},
      {FormsWords::changed(0, 0), ""},
      {FormsWords::splitAndJoin(2, std::nullopt), "Item 2 is split over two fields."},
      {FormsWords::splitAndJoin(std::nullopt, FormsWords::Joined{1, 3, "Street"}), "Items 1 and 3 share Street."},
      {FormsWords::splitAndJoin(4, FormsWords::Joined{1, 3, chars(19)}),
       "Item 4 is split over two fields. Items 1 and 3 share one field."},
      {FormsWords::splitAndJoin(std::nullopt, FormsWords::Joined{1, 3, std::nullopt}), "Items 1 and 3 share one field."},
      {FormsWords::splitAndJoin(std::nullopt, std::nullopt), std::nullopt},
  };
  for (const auto& [said, expected] : cases) EXPECT_EQ(said, expected);
}

TEST(FormsWordsTest, EverySituationHasItsLineWhenTheBarHoldsIt) {
  struct Case {
    FormsSay say;
    std::optional<Key> key;
    std::optional<Sign> sign;
    std::string primary;
    std::string reason;
    std::optional<std::string> button;
    bool yesKey;
  };
  const Case cases[] = {
      {{FormsSay::Remember{true}}, Key::ready, std::nullopt, "Remember this form?",
       "Its fields and their names, never a value. Next time Tavilune offers the plan.", "Remember", false},
      {{FormsSay::Remember{false}}, Key::hollow, std::nullopt, "Remember this form?",
       "Its fields and their names, never a value. Next time Tavilune offers the plan.", "Remember", false},
      {{FormsSay::Remembered{"Sign up"}}, std::nullopt, Sign::done, "Form remembered",
       "\u201cSign up\u201d is listed in Settings \u203a Privacy. You can forget it there.", std::nullopt, false},
      {{FormsSay::Remembered{chars(29)}}, std::nullopt, Sign::done, "Form remembered",
       "\u201cThis form\u201d is listed in Settings \u203a Privacy. You can forget it there.", std::nullopt, false},
      {{FormsSay::Recognized{"Sign up", 5, 2, 1}}, std::nullopt, Sign::form, "5 to fill, 2 still to copy, 1 for you",
       "Sign up, recognized by its fields. Nothing is filled until you press Fill.", "Show Plan", true},
      {{FormsSay::Changed{"Sign up", 3, 2}}, std::nullopt, Sign::form, "This form changed",
       "Sign up: 2 fields are new, 3 are missing. Pick its fields again.", "Pick Fields", false},
      {{FormsSay::Changed{chars(29), 1, 0}}, std::nullopt, Sign::form, "This form changed",
       "The form Tavilune remembers: 1 is missing. Pick its fields again.", "Pick Fields", false},
      {{FormsSay::NotSaved{}}, std::nullopt, Sign::notKept, "Remembered forms not saved",
       "Tavilune could not write their file. They are kept until Tavilune quits.", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primary + " / " + c.reason);
    const NotifContent content = NotifContent::forms(c.say, kMetrics, kRoomy);
    // Starts from a default content and compares whole objects, so a field that `forms` sets
    // without a matching column here makes the test fail.
    NotifContent expected;
    expected.key = c.key;
    expected.sign = c.sign;
    expected.primary = c.primary;
    expected.reason = plain(c.reason);
    expected.button = c.button;
    expected.buttonTakesTheYesKey = c.yesKey;
    EXPECT_EQ(content, expected);
  }
}

// No variant fits at this scale, so the result is the last of each list. For Recognized that is
// the sentence without a name, past the lead that comes before it.
TEST(FormsWordsTest, ANarrowBarTakesTheShorterReasonsAndKeepsTheLast) {
  struct Case {
    FormsSay say;
    std::string shortest;
  };
  const Case cases[] = {
      {{FormsSay::Remember{true}}, "Its fields and their names, never a value."},
      {{FormsSay::Remembered{"Sign up"}}, "It is listed in Settings \u203a Privacy."},
      {{FormsSay::Recognized{"Sign up", 1, 0, 0}}, "A form Tavilune remembers."},
      {{FormsSay::Changed{"Sign up", 3, 2}}, "2 fields are new, 3 are missing. Pick its fields again."},
      {{FormsSay::NotSaved{}}, "Tavilune could not write their file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(NotifContent::forms(c.say, kMetrics, kCramped).reason, plain(c.shortest));
  }
}

// A bar just wide enough for the content with `reason`.
PileMetrics barFor(NotifContent content, const std::string& reason, const ui::TextMeasurer& measurer) {
  // Replaces the reason in a copy, keeping the other parts of the content, since the primary text
  // and the button take up width too.
  content.reason = plain(reason);
  PileMetrics metrics;
  // The natural width with this reason becomes the bar's maximum, so the reason fits with nothing
  // to spare. The measurer must be the one later used for fitting, or the two widths would not
  // correspond.
  metrics.notif.widthMax = NotifLayout::fit(content, kMetrics, std::nullopt, measurer).natural;
  return metrics;
}

// Takes one plan through three widths: both sentences together, then the next copy's alone, then
// the lead as last resort.
TEST(FormsWordsTest, RecognizedPlanChoosesTheFirstReasonThatFits) {
  // A scale between the roomy and the cramped one, used both to size the bar and to choose the
  // reason in it.
  const ui::FakeTextMeasurer measurer(0.5);
  const std::string lead = "Sign up, recognized by its fields.";
  const std::string next = "Your next copy goes to Email.";
  const NotifContent roomy = NotifContent::recognizedPlan("Sign up", 2, 1, 0, {"Email"}, kMetrics, kRoomy);
  EXPECT_EQ(roomy.primary, "2 to fill, 1 still to copy");
  EXPECT_EQ(roomy.sign, Sign::form);
  EXPECT_EQ(roomy.button, "Fill");
  EXPECT_TRUE(roomy.buttonTakesTheYesKey);
  // With room for everything the lead comes first and the next copy's sentence follows it, the
  // reverse of their order as shorter variants.
  EXPECT_EQ(roomy.reason, plain(lead + " " + next));

  // Wide enough for the next sentence alone: it is chosen over the lead.
  const PileMetrics forNext = barFor(roomy, next, measurer);
  EXPECT_EQ(NotifContent::recognizedPlan("Sign up", 2, 1, 0, {"Email"}, forNext, measurer).reason, plain(next));
  // Narrower still: the lead, the last, kept however wide.
  EXPECT_EQ(NotifContent::recognizedPlan("Sign up", 2, 1, 0, {"Email"}, kMetrics, kCramped).reason, plain(lead));

  // Nothing to fill and no field named for the next copy: the button goes, the closing sentence
  // about Save takes the free place, and the lead is the sole shorter variant left.
  const NotifContent none = NotifContent::recognizedPlan("Sign up", 0, 2, 0, {}, kMetrics, kRoomy);
  EXPECT_EQ(none.reason, plain(lead + " Tavilune never presses Save."));
  EXPECT_FALSE(none.button);
  EXPECT_FALSE(none.buttonTakesTheYesKey);
  EXPECT_EQ(NotifContent::recognizedPlan("Sign up", 0, 2, 0, {}, kMetrics, kCramped).reason, plain(lead));
}

// Guards the boundary itself: a bar exactly as wide as the content needs still shows the full
// reason, and one unit less switches to the shorter.
TEST(FormsWordsTest, RememberFitsItsReasonWithTheBarsOwnFonts) {
  const ui::PangoTextMeasurer pango;
  const FormsSay say{FormsSay::Remember{true}};
  const std::string full = "Its fields and their names, never a value. Next time Tavilune offers the plan.";
  const std::string shorter = "Its fields and their names, never a value.";
  // Built with the roomy measurer just to obtain the primary text, key and button; `barFor` swaps
  // in the reason and measures it all with Pango.
  const NotifContent content = NotifContent::forms(say, kMetrics, kRoomy);
  const PileMetrics exact = barFor(content, full, pango);
  EXPECT_EQ(NotifContent::forms(say, exact, pango).reason, plain(full));
  PileMetrics narrower = exact;
  // Starting from the exact width makes the step as small as possible, so a comparison that is off
  // by one unit shows up here.
  narrower.notif.widthMax -= 1;
  EXPECT_EQ(NotifContent::forms(say, narrower, pango).reason, plain(shorter));
}

}  // namespace
}  // namespace forms_words_test
}  // namespace tavilune::kit
