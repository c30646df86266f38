// Tests of pairing waiting copies with a form's fields, and of choosing the one
// copy that fits a single field.
#include "core/fits/fits_plan.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

using K = ValueKind;

// Copies are named c0, c1, … and fields f0, f1, … in the order listed.
std::vector<FitCopy> copies_of(std::initializer_list<const char*> texts) {
  std::vector<FitCopy> copies;
  for (const char* text : texts) {
    // The id is built from the size before the copy is added, so numbering starts at c0.
    copies.push_back({.id = "c" + std::to_string(copies.size()), .text = text, .is_text = true});
  }
  return copies;
}

// Each field made here takes text; cases with fields that do not are written out by hand.
std::vector<FitField> fields_of(std::initializer_list<FieldSign> signs) {
  std::vector<FitField> fields;
  for (const FieldSign& sign : signs) {
    fields.push_back({.id = "f" + std::to_string(fields.size()), .sign = sign, .takes_text = true});
  }
  return fields;
}

// Sets the label alone. Cases that also depend on a placeholder, such as "0.00" for a plain
// number, build their FieldSign directly.
FieldSign label(const char* text) {
  return {.label = text};
}

// Leaving out the last argument expects the copy to be pasted unchanged.
FitPair pair(const char* field, std::vector<std::string> copies, FitHow how, ValueKind kind,
             std::optional<std::string> written = std::nullopt) {
  return {.field_id = field,
          .copy_ids = std::move(copies),
          .how = how,
          .written = std::move(written),
          .kind = kind};
}

// Whole plans are compared, so the order of the pairs counts as well: they must come in form
// order, although an e-mail pair is made before a phone pair.
TEST(FitsPlan, PairsCopiesWithFieldsByWhatTheyAsk) {
  struct Case {
    const char* name;
    std::vector<FitCopy> copies;
    std::vector<FitField> fields;
    // Absent when no pair comes from the signs, even if copies and fields could still be paired by
    // order.
    std::optional<std::vector<FitPair>> expected;
  };
  // In the case with one e-mail field and two phone fields, c1 goes to f0 by label. The only phone
  // number cannot match two phone fields, so the order step takes over: f1 gets c0, c1 is skipped
  // as used, and f2 gets c2. The pair of f1 reports Phone because that is what the copy is, not
  // because the field asked for it. In the last case the PIN field gets "4821" the same way, since
  // only the steps that go by sign pass over secret fields.
  const Case cases[] = {
      {"no fields", copies_of({"anna@example.com"}), {}, std::nullopt},
      {"no text copies",
       {{.id = "c0", .text = "", .is_text = false}},
       fields_of({label("E-mail")}),
       std::nullopt},
      {"labels that name no kind", copies_of({"anna@example.com", "Berlin"}),
       fields_of({label("Notes"), label("Comment")}), std::nullopt},
      {"one phone for two phone fields", copies_of({"+33 6 12 34 56 78"}),
       fields_of({label("Phone"), label("Mobile")}), std::nullopt},
      {"an e-mail by label, the phone fields by order",
       copies_of({"+33 6 12 34 56 78", "anna@example.com", "Call after six"}),
       fields_of({label("E-mail"), label("Phone"), label("Mobile")}),
       std::vector{pair("f0", {"c1"}, FitHow::Label, K::Email),
                   pair("f1", {"c0"}, FitHow::Order, K::Phone),
                   pair("f2", {"c2"}, FitHow::Order, K::Text)}},
      {"two e-mails for one e-mail field", copies_of({"anna@example.com", "bo@example.org"}),
       fields_of({label("E-mail")}), std::nullopt},
      {"the strong copy wins over a weak one", copies_of({"1234567", "+44 20 7946 0958"}),
       fields_of({label("Phone")}), std::vector{pair("f0", {"c1"}, FitHow::Label, K::Phone)}},
      {"two weak copies and no strong one", copies_of({"1234567", "7654321"}),
       fields_of({label("Phone")}), std::nullopt},
      {"the field's shape writes the copy",
       copies_of({"anna@example.com", "+1 (555) 123-4567", "1 234,50 €"}),
       fields_of({label("Phone (digits only)"),
                  {.label = "Price", .placeholder = "0.00"},
                  label("Courriel")}),
       std::vector{pair("f0", {"c1"}, FitHow::Label, K::Phone, "+15551234567"),
                   pair("f1", {"c2"}, FitHow::Label, K::Amount, "1234.50"),
                   pair("f2", {"c0"}, FitHow::Label, K::Email)}},
      {"a full name split over first and last name", copies_of({"Anna Berg"}),
       fields_of({label("First name"), label("Last name")}),
       std::vector{pair("f0", {"c0"}, FitHow::SplitFirst, K::PersonName, "Anna"),
                   pair("f1", {"c0"}, FitHow::SplitLast, K::PersonName, "Berg")}},
      {"French name fields", copies_of({"  Émile   Zola "}),
       fields_of({label("Nom"), label("Prénom")}),
       std::vector{pair("f0", {"c0"}, FitHow::SplitLast, K::PersonName, "Zola"),
                   pair("f1", {"c0"}, FitHow::SplitFirst, K::PersonName, "Émile")}},
      {"a full-name field besides stops the split", copies_of({"Anna Berg"}),
       fields_of({label("First name"), label("Last name"), label("Full name")}), std::nullopt},
      {"three words are not split", copies_of({"Anna Maria Berg"}),
       fields_of({label("First name"), label("Last name")}), std::nullopt},
      {"two one-word names besides stop the split", copies_of({"Anna Berg", "Paris", "Lyon"}),
       fields_of({label("First name"), label("Last name")}), std::nullopt},
      {"one full name for one full-name field", copies_of({"Paris", "Anna Berg"}),
       fields_of({label("Name")}), std::vector{pair("f0", {"c1"}, FitHow::Label, K::PersonName)}},
      {"a street and its town joined", copies_of({"10 Main Street", " Springfield "}),
       fields_of({label("Address")}),
       std::vector{
           pair("f0", {"c0", "c1"}, FitHow::Joined, K::Address, "10 Main Street, Springfield")}},
      {"a town field keeps the town apart", copies_of({"10 Main Street", "Springfield"}),
       fields_of({label("Address"), label("City")}),
       std::vector{pair("f0", {"c0"}, FitHow::Label, K::Address),
                   pair("f1", {"c1"}, FitHow::Order, K::PersonName)}},
      {"a street with a comma is not joined", copies_of({"10 Main Street, Apt 4", "Springfield"}),
       fields_of({label("Address")}), std::vector{pair("f0", {"c0"}, FitHow::Label, K::Address)}},
      {"a town before the street is not joined", copies_of({"Springfield", "10 Main Street"}),
       fields_of({label("Address")}), std::vector{pair("f0", {"c1"}, FitHow::Label, K::Address)}},
      {"a secret field still takes a copy by order", copies_of({"anna@example.com", "4821"}),
       fields_of({label("E-mail"), label("PIN")}),
       std::vector{pair("f0", {"c0"}, FitHow::Label, K::Email),
                   pair("f1", {"c1"}, FitHow::Order, K::Number)}},
  };
  for (const Case& c : cases) {
    // Names the failing row, since the assertion is the same for the whole table.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fits_plan(c.copies, c.fields), c.expected);
  }
}

// Only "email" is paired by label. The order step then passes over "country", which takes no text,
// and reaches "notes"; among the copies it passes over "mail", already used, and "photo", which is
// not text, and arrives at "note".
TEST(FitsPlan, OrderPassesOverFieldsAndCopiesThatTakeNoText) {
  const std::vector<FitCopy> copies = {{.id = "mail", .text = "anna@example.com", .is_text = true},
                                       {.id = "photo", .text = "", .is_text = false},
                                       {.id = "note", .text = "Leave at the door", .is_text = true},
                                       {.id = "spare", .text = "Spare text", .is_text = true}};
  const std::vector<FitField> fields = {
      {.id = "country", .sign = label("Country"), .takes_text = false},
      {.id = "email", .sign = label("Email"), .takes_text = true},
      {.id = "notes", .sign = label("Notes"), .takes_text = true}};

  // "spare" appears in no pair: the fields run out first, and copies left over are not reported.
  EXPECT_EQ(fits_plan(copies, fields),
            (std::vector{pair("email", {"mail"}, FitHow::Label, K::Email),
                         pair("notes", {"note"}, FitHow::Order, K::Text)}));
}

// Each row is asked twice, once with plain copies and once with readings made beforehand, and both
// overloads must give the same answer.
TEST(WhatFits, ChoosesTheOneCopyOrSaysWhyNot) {
  struct Case {
    const char* name;
    std::vector<FitCopy> copies;
    FieldSign sign;
    // Comparing the variants checks which answer was given as well as its contents, so NothingFits
    // with a kind differs from NothingFits without one.
    FitAnswer expected;
  };
  // The first row has one strong copy between two weak ones and picks the strong one; without it,
  // the two weak ones would give SeveralFit with a count of 2, as in the third row. The count
  // covers only the group that decides, not each copy that might do. "City" gives the same answer
  // as "Notes", with no kind, although "Springfield" is waiting. For a first name, "Anna" is
  // chosen over "Anna Berg", so the full name does not compete with the single word.
  const Case cases[] = {
      {"one strong copy among weak ones", copies_of({"1234567", "+33 6 12 34 56 78", "7654321"}),
       label("Phone"), fit_answer::Fits{.copy_id = "c1", .kind = K::Phone}},
      {"two strong copies", copies_of({"+33 6 12 34 56 78", "+44 20 7946 0958"}), label("Phone"),
       fit_answer::SeveralFit{.count = 2, .kind = K::Phone}},
      {"two weak copies", copies_of({"1234567", "7654321"}), label("Téléphone"),
       fit_answer::SeveralFit{.count = 2, .kind = K::Phone}},
      {"no text copy",
       {{.id = "c0", .text = "+33 6 12 34 56 78", .is_text = false}},
       label("Phone"),
       fit_answer::NothingFits{K::Phone}},
      {"a sign that says nothing", copies_of({"anna@example.com"}), label("Notes"),
       fit_answer::NothingFits{}},
      {"a town field", copies_of({"Springfield"}), label("City"), fit_answer::NothingFits{}},
      {"a secret field", copies_of({"4821"}), label("PIN"), fit_answer::Secret{}},
      {"the shape writes the chosen copy",
       copies_of({"anna@example.com", "12,50 €"}),
       {.label = "Total", .placeholder = "0.00"},
       fit_answer::Fits{
           .copy_id = "c1", .kind = K::Amount, .written = "12.50", .shape = Shape::PlainNumber}},
      {"one word for a first-name field", copies_of({"Anna Berg", "Anna"}), label("Given name"),
       fit_answer::Fits{.copy_id = "c1", .kind = K::PersonName}},
      {"a date by its placeholder",
       copies_of({"Anna", "2024-05-12"}),
       {.placeholder = "yyyy-mm-dd"},
       fit_answer::Fits{.copy_id = "c1", .kind = K::Date}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(what_fits(c.copies, c.sign), c.expected);
    // Readings kept from earlier runs give the same answer.
    std::vector<TextReading> readings;
    // The pointers taken below point into this vector. Without the reserve, a later push_back
    // could move the readings and leave earlier pointers dangling.
    readings.reserve(c.copies.size());
    std::vector<ReadFitCopy> kept;
    for (const FitCopy& copy : c.copies) {
      readings.push_back(read_text(copy.text));
      // A copy that is not text gets a null reading, as ReadFitCopy asks, even though its text was
      // read on the line before to keep the loop simple.
      kept.push_back({.copy = &copy, .reading = copy.is_text ? &readings.back() : nullptr});
    }
    // The kept pointers refer to the row's own copies and to the readings above, and both outlive
    // this call.
    EXPECT_EQ(what_fits(kept, c.sign), c.expected);
  }
}

// The link is 20 characters followed by 70 × 1024 = 71,680 more, 71,700 in all. It starts like a
// proper link, so only its length can keep it from being read as one.
TEST(WhatFits, AVeryLongCopyIsReadAsTextWithoutBeingLookedAt) {
  // Longer than any value a field asks for, however it begins.
  std::string link = "https://example.com/" + std::string(size_t{70} << 10, 'a');
  const TextReading reading = read_text(link);
  // Text must be the only kind, not merely the first, or the copy could still answer a field
  // through a later entry.
  EXPECT_EQ(reading.kinds, std::vector<ValueKind>{ValueKind::Text});
  // With no name words counted, the copy cannot enter the name pairing as a full or a single name
  // either.
  EXPECT_EQ(reading.name_word_count, 0u);
  // A link of ordinary length is still one.
  EXPECT_EQ(read_text("https://example.com/" + std::string(1000, 'a')).kinds.front(), ValueKind::Link);
  // White space round a short value does not make it long.
  EXPECT_EQ(read_text(std::string(size_t{70} << 10, ' ') + "ada@example.com").kinds.front(), ValueKind::Email);

  // Puts the overlong link in front of an ordinary e-mail address, to show that it neither answers
  // a field nor gets in the way of the copy behind it.
  const std::vector<FitCopy> copies = {{.id = "c0", .text = link, .is_text = true},
                                       {.id = "c1", .text = "ada@example.com", .is_text = true}};
  // The field asks for a link. The long copy no longer counts as one and the e-mail address rates
  // 0 for that kind, so nothing fits, and the answer still names the kind asked for.
  EXPECT_EQ(what_fits(copies, {.label = "Website"}), (FitAnswer{fit_answer::NothingFits{.asks = ValueKind::Link}}));
  // Exactly one copy fits, so the answer is c1 and not SeveralFit. Its written text stays absent
  // because the field states no shape.
  EXPECT_EQ(what_fits(copies, {.label = "E-mail"}), (FitAnswer{fit_answer::Fits{.copy_id = "c1", .kind = ValueKind::Email}}));
}

}  // namespace
}  // namespace tavilune::core
