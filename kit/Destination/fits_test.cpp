/*
 * Pins the exact texts and bar contents of Paste What Fits, from the stored names up to the fitted
 * proposal. Most tests walk a table of cases and name the row in a `SCOPED_TRACE`, so a failed
 * expectation tells which row it came from. The word and refusal tests compare texts alone; the
 * content tests also pass a fake measurer, whose number decides in the proposal test whether the
 * full reason fits. A phrase changed in the code has to be changed here too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/Destination/fit_kind.h"
#include "kit/Destination/fit_words.h"
#include "kit/Destination/fits_refusal.h"
#include "kit/Destination/fits_say.h"
#include "kit/Interface/notif_layout.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::kit {
namespace fits_test {
namespace {

using Segment = NotifContent::Run;
using Text = std::optional<std::string>;

// Rows stand in the order of `kAllFitKinds`, as the loop pairs the two by index; a kind inserted
// in the middle of the array needs its row at the same place.
TEST(FitKindTest, KindsHaveTheirStoredNamesAndWords) {
  struct Case {
    FitKind kind;
    const char* raw;
    const char* title;
    const char* word;
  };
  const Case cases[] = {
      {FitKind::Text, "text", "Text", "text"},
      {FitKind::Email, "email", "E-mail", "an e-mail address"},
      {FitKind::Phone, "phone", "Phone", "a phone number"},
      {FitKind::Link, "link", "Link", "a link"},
      {FitKind::Number, "number", "Number", "a number"},
      {FitKind::Amount, "amount", "Amount", "an amount"},
      {FitKind::Date, "date", "Date", "a date"},
      {FitKind::PostalCode, "postalCode", "Postal code", "a postal code"},
      {FitKind::Address, "address", "Address", "an address"},
      {FitKind::PersonName, "name", "Name", "a name"},
  };
  // Stops the test when the lengths differ: the loop below is bounded by `kAllFitKinds`, so with
  // fewer rows it would read past `cases`.
  ASSERT_EQ(std::size(cases), kAllFitKinds.size());
  for (std::size_t i = 0; i < kAllFitKinds.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(kAllFitKinds[i], c.kind);
    EXPECT_EQ(rawValue(c.kind), c.raw);
    EXPECT_EQ(fitKindFromRaw(c.raw), c.kind);
    EXPECT_EQ(title(c.kind), c.title);
    EXPECT_EQ(word(c.kind), c.word);
  }
  // Near misses that must find nothing: the enumerator's spelling, an underscore, the empty
  // string, the title “Text” against the stored “text”, and “personName”, whose kind is stored as
  // “name”.
  for (const char* unknown : {"PostalCode", "postal_code", "", "Text", "personName"}) {
    EXPECT_EQ(fitKindFromRaw(unknown), std::nullopt) << unknown;
  }
}

TEST(FitShapeTest, ShapesHaveTheirStoredNamesAndWords) {
  EXPECT_EQ(fitShapeNames.name(FitShape::digitsOnly), "digitsOnly");
  EXPECT_EQ(fitShapeNames.name(FitShape::plainNumber), "plainNumber");
  EXPECT_EQ(fitShapeNames.value("plainNumber"), FitShape::plainNumber);
  // An unlisted name and a wrong first capital both give no value: the lookup is exact, as it is
  // for kinds.
  EXPECT_EQ(fitShapeNames.value("asCopied"), std::nullopt);
  EXPECT_EQ(fitShapeNames.value("DigitsOnly"), std::nullopt);
  EXPECT_EQ(inASentence(FitShape::digitsOnly), "digits only");
  EXPECT_EQ(inASentence(FitShape::plainNumber), "a plain number");
}

TEST(FitWordsTest, NamesAFieldOnlyWhenItIsShort) {
  const std::string twentyFour(24, 'n');
  const std::string twentyFive(25, 'n');
  const std::string fifteen = "Invoice total 2";
  // 24 characters of 25 code points: an accent written apart is one character with its letter.
  const std::string decomposed = "Adresse de re\u0301ception 123";
  struct Case {
    const char* name;
    Text field;
    std::optional<FitKind> asks;
    Text named;
    std::string thisField;
    std::string paste;
  };
  // The first row passes a kind as well, to show that a usable name wins over it. The 25-character
  // row passes none, so it falls through to “This field has no name.” The trailing space of
  // “Invoice total ” counts: 7 + 1 + 5 + 1 = 14, which the button still takes.
  const Case cases[] = {
      {"a short name", "Email", FitKind::Phone, "Email", "This field is \u201CEmail\u201D.",
       "Paste Email"},
      {"no name, a kind", {}, FitKind::Phone, {}, "This field asks for a phone number.", "Paste"},
      {"no name, no kind", {}, {}, {}, "This field has no name.", "Paste"},
      {"an empty name", "", FitKind::Date, {}, "This field asks for a date.", "Paste"},
      {"24 characters", twentyFour, {}, twentyFour, "This field is \u201C" + twentyFour + "\u201D.",
       "Paste"},
      {"25 characters", twentyFive, {}, {}, "This field has no name.", "Paste"},
      {"characters, not bytes", decomposed, {}, decomposed,
       "This field is \u201C" + decomposed + "\u201D.", "Paste"},
      {"14 on the button", "Invoice total ", {}, "Invoice total ",
       "This field is \u201CInvoice total \u201D.", "Paste Invoice total "},
      {"15 is too long for the button", fifteen, {}, fifteen,
       "This field is \u201C" + fifteen + "\u201D.", "Paste"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitWords::name(c.field), c.named);
    EXPECT_EQ(FitWords::thisField(c.field, c.asks), c.thisField);
    EXPECT_EQ(FitWords::paste(c.field), c.paste);
  }
}

TEST(FitsRefusalTest, EachRefusalHasItsNotice) {
  struct Case {
    const char* name;
    FitsRefusal refusal;
    std::string message;
    Text shorter;
  };
  // The row with an empty name must read like the one without a name. `NothingFits` states the
  // kind even when the field is named, while the Email passed to `SeveralFit` must not appear: its
  // unnamed row expects “This field has no name.” Rows without a shorter message expect no value,
  // not an empty string.
  const Case cases[] = {
      {"says nothing, named", {FitsRefusal::SaysNothing{"Notes"}},
       "\u201CNotes\u201D does not say what it wants. ⌘V pastes the next copy.",
       "\u201CNotes\u201D does not say what it wants."},
      {"says nothing, no name", {FitsRefusal::SaysNothing{}},
       "This field does not say what it wants. ⌘V pastes the next copy.",
       "This field does not say what it wants."},
      {"says nothing, an empty name", {FitsRefusal::SaysNothing{""}},
       "This field does not say what it wants. ⌘V pastes the next copy.",
       "This field does not say what it wants."},
      {"nothing fits, no name", {FitsRefusal::NothingFits{{}, FitKind::Date}},
       "This field asks for a date. No waiting copy is a date.", "No waiting copy is a date."},
      {"nothing fits, named", {FitsRefusal::NothingFits{"Birthday", FitKind::Date}},
       "This field is \u201CBirthday\u201D. No waiting copy is a date.",
       "No waiting copy is a date."},
      {"several fit, no name: the kind is not named",
       {FitsRefusal::SeveralFit{3, {}, FitKind::Email}},
       "This field has no name. 3 waiting copies fit it equally. Set one as next.",
       "3 waiting copies fit this field equally."},
      {"several fit, named", {FitsRefusal::SeveralFit{2, "Email", FitKind::Email}},
       "This field is \u201CEmail\u201D. 2 waiting copies fit it equally. Set one as next.",
       "2 waiting copies fit this field equally."},
      {"no field", {FitsRefusal::NoField{}}, "Click in a field first, then choose Paste What Fits.",
       {}},
      {"not a text field", {FitsRefusal::NotAText{}},
       "The keyboard is not in a text field. ⌘V still pastes the next copy.",
       "The keyboard is not in a text field."},
      {"password", {FitsRefusal::Password{}}, "Tavilune never chooses a copy for a password field.",
       {}},
      {"field moved", {FitsRefusal::FieldMoved{}},
       "The keyboard left that field. Click in it, then choose Paste What Fits.",
       "The keyboard left that field."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(c.refusal.notice(), (NotifNotice{"Nothing was pasted", c.message, c.shorter}));
  }
}

TEST(FitsContentTest, PastingShowsThePressedKeyAndTheField) {
  const ui::FakeTextMeasurer measurer;
  struct Case {
    const char* name;
    FitsSay::Pasting say;
    MiddleTruncation::Mode cut;
    std::string reason;
  };
  // The two rows differ in kind and in name, so they cover both cuts, a link in the middle and a
  // text at the end, and both forms of the sentence about the field.
  const Case cases[] = {
      {"a link, named field", {{"e1", ItemKind::link, "example.com/a"}, "Website", FitKind::Link},
       MiddleTruncation::Mode::middle, "This field is \u201CWebsite\u201D."},
      {"a text, field without a name", {{"e2", ItemKind::text, "Anna"}, {}, FitKind::PersonName},
       MiddleTruncation::Mode::end, "This field asks for a name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces wrap the pasting alternative in a `FitsSay`. The measurer plays no part here,
    // since the pasting branch does not fit its reason.
    const NotifContent content = NotifContent::fits({c.say}, PileMetrics{}, measurer);
    EXPECT_EQ(content.key, NotifContent::Key::pressed);
    EXPECT_EQ(content.kind, c.say.item.kind);
    // The kind goes with the pressed key, so the leading kind must stay unset; a proposal expects
    // the reverse.
    EXPECT_EQ(content.leadingKind, std::nullopt);
    EXPECT_EQ(content.itemID, c.say.item.id);
    EXPECT_EQ(content.sign, std::nullopt);
    EXPECT_EQ(content.primary, c.say.item.title);
    EXPECT_EQ(content.cut, c.cut);
    EXPECT_EQ(content.reason, (std::vector<Segment>{Segment{c.reason}}));
    EXPECT_TRUE(content.reasonIfTooWide.empty());
    EXPECT_EQ(content.button, std::nullopt);
    EXPECT_FALSE(content.buttonTakesTheYesKey);
    EXPECT_EQ(content.progress, std::nullopt);
  }
}

TEST(FitsContentTest, ProposalFitsItsReasonToTheWidestBar) {
  // Two extremes against the default metrics: with 0.01 the full reason of each row fits, with 5
  // it does not, so each row is checked in both wordings.
  const ui::FakeTextMeasurer roomy(0.01);
  const ui::FakeTextMeasurer cramped(5);
  const NotifItem item{"e9", ItemKind::text, "1 234,50 €"};
  struct Case {
    const char* name;
    FitsSay::Proposes say;
    std::string primary;
    std::string button;
    std::string full;
    std::string shorter;
  };
  // The last row separates the two name limits: “Amount to transfer” has 18 characters, short
  // enough for the primary text (24) but too long for the button (14), which falls back to
  // “Paste”.
  const Case cases[] = {
      {"a named field",
       {item, "Total", FitKind::Amount, "1 234,50 €", "1234.50", FitShape::plainNumber},
       "Total will be written 1234.50", "Paste Total",
       "As the field asks: a plain number. Copied as 1 234,50 €.",
       "As the field asks: a plain number."},
      {"a field without a name",
       {item, {}, FitKind::Phone, "+33 6 12", "33612", FitShape::digitsOnly},
       "Phone will be written 33612", "Paste", "As the field asks: digits only. Copied as +33 6 12.",
       "As the field asks: digits only."},
      {"a name too long for the button",
       {item, "Amount to transfer", FitKind::Amount, "12,5", "12.5", FitShape::plainNumber},
       "Amount to transfer will be written 12.5", "Paste",
       "As the field asks: a plain number. Copied as 12,5.", "As the field asks: a plain number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pointers, so that the address can tell below which wording to expect.
    for (const auto* measurer : {&roomy, &cramped}) {
      const NotifContent content = NotifContent::fits({c.say}, PileMetrics{}, *measurer);
      EXPECT_EQ(content.key, std::nullopt);
      EXPECT_EQ(content.kind, std::nullopt);
      EXPECT_EQ(content.leadingKind, ItemKind::text);
      EXPECT_EQ(content.itemID, "e9");
      EXPECT_EQ(content.primary, c.primary);
      EXPECT_EQ(content.cut, MiddleTruncation::Mode::end);
      EXPECT_EQ(content.button, c.button);
      EXPECT_TRUE(content.buttonTakesTheYesKey);
      EXPECT_TRUE(content.reasonIfTooWide.empty());
      EXPECT_EQ(content.reason,
                (std::vector<Segment>{Segment{measurer == &roomy ? c.full : c.shorter}}));
    }
  }

  // Measured against the widest bar: a bar just as wide as the full reason keeps it.
  const ui::FakeTextMeasurer measurer(0.5);
  // Built with the roomy measurer so that it holds the full reason, then measured at 0.5 to learn
  // the exact width that this reason needs.
  NotifContent full = NotifContent::fits({cases[0].say}, PileMetrics{}, roomy);
  const double natural = NotifLayout::fit(full, PileMetrics{}, std::nullopt, measurer).natural;
  PileMetrics metrics;
  metrics.notif.widthMax = natural;
  // Must have no effect: a proposal has no armed key, so the limit is `widthMax`. Were `widthNext`
  // used, the full reason would be 50 too wide and the next check would fail.
  metrics.notif.widthNext = natural - 50;
  // Equal width counts as fitting, since the comparison in `fittedReason` is `<=`.
  EXPECT_EQ(NotifContent::fits({cases[0].say}, metrics, measurer).reason, full.reason);
  // Half a unit less is enough to switch to the shorter reason.
  metrics.notif.widthMax = natural - 0.5;
  EXPECT_EQ(NotifContent::fits({cases[0].say}, metrics, measurer).reason,
            (std::vector<Segment>{Segment{cases[0].shorter}}));
}

}  // namespace
}  // namespace fits_test
}  // namespace tavilune::kit
