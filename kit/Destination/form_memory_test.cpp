/*
 * Checks the rules of remembered forms from the bottom up: first when two fingerprints name one
 * field, then how a list of them is matched to a page, and then how a fill becomes a record, how a
 * page is recognised, how copies are planned and how the form is worded. The tests share no
 * changing state. Small builders make fingerprints, page fields, records and expected pairings, so
 * each table row shows only what its case turns on. Records are dated back from one fixed moment,
 * which keeps newer and older independent of the clock.
 */
#include "kit/Destination/form_memory.h"

#include <gtest/gtest.h>

#include <regex>

namespace tavilune::kit {
namespace form_memory_test {
namespace {

using namespace std::chrono_literals;
using Field = RememberedFormRecord::Field;
using Nature = FormField::Nature;
using Parts = DestinationFieldFingerprint::Parts;

// A whole second, so the record test can add 900ms and see exactly that fraction dropped.
const RememberedFormRecord::Time kNow = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + 9h;

// Parts are named one by one at the call, so whatever a case leaves out stays at its default, and
// the absence of a part is often what the case is about.
DestinationFieldFingerprint print(Parts parts) { return DestinationFieldFingerprint(std::move(parts)); }
DestinationFieldFingerprint labelled(const std::string& label) {
  return print({.role = "AXTextField", .label = label});
}

// A page field in row `row`, left to right by `column`.
FormField pageField(std::string id, DestinationFieldFingerprint fingerprint, int row, int column = 0,
                    Nature nature = Nature::Text) {
  // Rows stand 40 apart and fields are 24 high, so fields of different rows do not overlap: row 0
  // ends at 24 and row 1 starts at 40. Reading order therefore follows the row number, whatever
  // the order of the list.
  return FormField{.id = std::move(id),
                   .frame = ui::Rect{static_cast<double>(column) * 200, static_cast<double>(row) * 40, 150, 24},
                   .nature = nature,
                   .fingerprint = std::move(fingerprint),
                   .isInPage = true};
}

TEST(FormMemoryTest, SameFieldByRoleThenIdentifierElseNameAndSubrole) {
  struct Case {
    const char* name;
    DestinationFieldFingerprint a, b;
    bool same;
  };
  // The role must agree before anything else is looked at, and a role absent on one side already
  // counts as different. Identifiers decide only when both sides have one; otherwise the name
  // does, together with the subrole. A fingerprint with neither identifier nor name matches
  // nothing, not even an equal one, so a field known only by its role and path cannot be found
  // again. Names compare by canonical equivalence, so a composed é equals e followed by a
  // combining accent, but case still matters.
  const Case cases[] = {
      {"identifiers decide", print({.role = "AXTextField", .identifier = "email", .label = "Email"}),
       print({.role = "AXTextField", .identifier = "mail", .label = "Email"}), false},
      {"equal identifiers, other labels", print({.role = "AXTextField", .identifier = "e", .label = "A"}),
       print({.role = "AXTextField", .identifier = "e", .label = "B"}), true},
      {"identifier on one side only", print({.role = "AXTextField", .identifier = "email", .label = "Email"}),
       print({.role = "AXTextField", .label = "Email"}), true},
      {"roles differ", print({.role = "AXTextField", .label = "Email"}), print({.role = "AXTextArea", .label = "Email"}),
       false},
      {"one role absent", print({.label = "Email"}), print({.role = "AXTextField", .label = "Email"}), false},
      {"subroles differ", print({.role = "AXTextField", .subrole = "AXSearchField", .label = "Q"}),
       print({.role = "AXTextField", .label = "Q"}), false},
      {"placeholder stands for a label", print({.role = "AXTextField", .placeholder = "Zip"}),
       print({.role = "AXTextField", .label = "Zip"}), true},
      {"nameless is not even itself", print({.role = "AXTextField", .path = {1}}),
       print({.role = "AXTextField", .path = {1}}), false},
      {"path never counts", print({.role = "AXTextField", .label = "Zip", .path = {1}}),
       print({.role = "AXTextField", .label = "Zip", .path = {2, 3}}), true},
      {"canonically equivalent", labelled("Caf\u00e9"), labelled("Cafe\u0301"), true},
      {"case counts", labelled("email"), labelled("Email"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormMemory::isSame(c.a, c.b), c.same);
    // The answer must not depend on which side is the remembered one, which matters most where
    // only one side has an identifier or a role.
    EXPECT_EQ(FormMemory::isSame(c.b, c.a), c.same);
  }
}

TEST(FormMemoryTest, MatchIsGreedyInListOrderAndSkipsUsedFields) {
  const std::vector<FormField> page = {pageField("f1", labelled("Name"), 0), pageField("f2", labelled("Name"), 1),
                                       pageField("f3", labelled("Zip"), 2)};
  // With "f3" already taken, "Zip" finds nothing although its field is on the page. The three
  // "Name" prints compete for two fields: the first takes "f1", the second "f2", and the third is
  // left empty. The answer keeps one entry for each fingerprint, so positions still line up with
  // the remembered list.
  std::set<std::string> used = {"f3"};
  const auto matched = FormMemory::match({labelled("Name"), labelled("Zip"), labelled("Name"), labelled("Name")},
                                         page, used);
  EXPECT_EQ(matched, (std::vector<std::optional<std::string>>{"f1", std::nullopt, "f2", std::nullopt}));
  EXPECT_EQ(used, (std::set<std::string>{"f1", "f2", "f3"}));
}

TEST(FormMemoryTest, RecordKeepsFieldsKindsOnlyOnTextAndOthersOfThePage) {
  struct Case {
    const char* name;
    std::vector<FormMemory::Row> rows;
    bool remembered;
  };
  const FormField email = pageField("f1", labelled("Email"), 0);
  const FormField note = pageField("f2", labelled("Note"), 1);
  const FormField password = pageField("f3", labelled("Password"), 2, 0, Nature::Secure);
  // Has a role and a path but no identifier, label or placeholder. Since the path does not count,
  // nothing could find this field again.
  const FormField roleOnly = pageField("f4", print({.role = "AXTextField", .path = {4}}), 3);
  const FormField placeholder = pageField("f5", print({.role = "AXTextField", .placeholder = "Phone"}), 4);
  const FormField control = pageField("f6", print({.role = "AXCheckBox", .label = "Agree"}), 5, 0, Nature::NotText);
  // Fields are counted after kinds are taken away from those that may not carry one. In the first
  // case the password loses Phone and the note had none, which leaves one kind where two are
  // needed. In the second the count is reached, but one kind-bearing field that cannot be found
  // again is enough to refuse the whole record.
  const Case cases[] = {
      {"one kind left once the password loses its", {{email, FitKind::Email}, {note}, {password, FitKind::Phone}},
       false},
      {"a kind-bearing field with only a role", {{email, FitKind::Email}, {roleOnly, FitKind::Phone}}, false},
      {"placeholder is enough", {{email, FitKind::Email}, {placeholder, FitKind::Phone}}, true},
      {"one field", {{email, FitKind::Email}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormMemory::record("Mail", "com.example.mail", c.rows, {}, std::nullopt, kNow).has_value(),
              c.remembered);
  }

  // Outside the page, so it must not turn up among the record's other fields, unlike the coupon
  // field, which is in the page and was not filled.
  FormField outside = pageField("f7", labelled("Search"), 0);
  outside.isInPage = false;
  const FormField other = pageField("f8", labelled("Coupon"), 6);
  // The check box is given a kind and a shape; as it is not a text field, the kind is dropped
  // while the field itself and its shape stay. Of the five fields in the second list only the
  // coupon becomes an other, because three are already rows and one lies outside the page.
  const auto record = FormMemory::record(
      "Mail", "com.example.mail",
      {{email, FitKind::Email}, {placeholder, FitKind::Phone, FitShape::digitsOnly}, {control, FitKind::Text, FitShape::plainNumber}},
      {email, outside, placeholder, other, control}, std::nullopt, kNow + 900ms);
  // Stops the test here when there is no record, as the lines below dereference it.
  ASSERT_TRUE(record);
  // The form of a random UUID in capitals: the fixed 4 is the version, and 8, 9, A or B opens the
  // variant group.
  EXPECT_TRUE(std::regex_match(record->id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
  EXPECT_EQ(record->name, "Form in Mail");
  EXPECT_EQ(record->remembered, std::chrono::floor<std::chrono::seconds>(kNow));
  EXPECT_EQ(record->fields,
            (std::vector<Field>{Field(email.fingerprint, Nature::Text, FitKind::Email),
                                Field(placeholder.fingerprint, Nature::Text, FitKind::Phone, FitShape::digitsOnly),
                                Field(control.fingerprint, Nature::NotText, std::nullopt, FitShape::plainNumber)}));
  // The check box is kept as a field but has no kind, so it is not counted here.
  EXPECT_EQ(record->filled().size(), 2u);
  EXPECT_EQ(record->others, std::vector<DestinationFieldFingerprint>{other.fingerprint});
  EXPECT_EQ(FormMemory::record("Mail", "b", {{email, FitKind::Email}, {placeholder, FitKind::Phone}}, {}, "", kNow)->name,
            "");
}

TEST(FormMemoryTest, NeededIsThreeFifthsRoundedUpAndAtLeastTwo) {
  // For 4 fields three fifths is 2.4, which rounds up to 3; for 10 it is exactly 6 and stays. For
  // 1 field 0.6 rounds up to 1, and the floor lifts it to 2, so a form of one field can't reach
  // the number needed.
  const std::pair<int, int> table[] = {{1, 2}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4},
                                       {7, 5}, {8, 5}, {9, 6}, {10, 6}, {12, 8}};
  for (const auto& [m, needed] : table) EXPECT_EQ(FormMemory::needed(m), needed) << m;
}

// A record of `labels` in `app`, remembered `age` seconds before kNow.
RememberedFormRecord formOf(std::string id, const std::vector<std::string>& labels, std::chrono::seconds age = 0s,
                            std::string app = "com.example.mail", std::vector<std::string> others = {}) {
  std::vector<Field> fields;
  // Each field gets a kind, so recognition tests turn on labels, application and age alone.
  for (const std::string& label : labels) fields.emplace_back(labelled(label), Nature::Text, FitKind::Text);
  std::vector<DestinationFieldFingerprint> otherPrints;
  for (const std::string& label : others) otherPrints.push_back(labelled(label));
  return RememberedFormRecord(std::move(id), "Form", "Mail", std::move(app), kNow - age, std::move(fields),
                              std::move(otherPrints));
}

// Page fields labelled `labels`, one a row, ids "p1"… in order.
std::vector<FormField> pageOf(const std::vector<std::string>& labels) {
  std::vector<FormField> page;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // The row follows the index, so list order and reading order agree and "p1" is the first field
    // read.
    page.push_back(pageField("p" + std::to_string(i + 1), labelled(labels[i]), static_cast<int>(i)));
  }
  return page;
}

TEST(FormMemoryTest, RecognizeAnswersSameChangedOrNone) {
  using R = FormRecognition;
  // Five fields need three found, since three fifths of 5 is 3.
  const auto five = formOf("five", {"A", "B", "C", "D", "E"});
  struct Case {
    const char* name;
    std::vector<FormField> page;
    std::vector<RememberedFormRecord> among;
    R expected;
  };
  // With A, B and C found, the form is Changed: D and E are gone, and W to Z are new. Two found of
  // five is under the limit, so the answer is None, as it is for one of two. A single unknown
  // field is enough to turn a complete match into Changed. A field recorded among the others is
  // known, so "Coupon" does not count as new, and it gets no place in the field ids either.
  const Case cases[] = {
      {"3 of 5 found, 4 new", pageOf({"A", "B", "C", "W", "X", "Y", "Z"}), {five},
       R{R::Changed{.record = five, .gone = 2, .new_ = 4}}},
      {"2 of 5 found", pageOf({"A", "B", "W"}), {five}, R{}},
      {"1 of 2 found", pageOf({"A"}), {formOf("two", {"A", "B"})}, R{}},
      {"all found, one unknown", pageOf({"A", "B", "C", "D", "E", "F"}), {five},
       R{R::Changed{.record = five, .gone = 0, .new_ = 1}}},
      {"others are known", pageOf({"A", "B", "Coupon"}), {formOf("o", {"A", "B"}, 0s, "com.example.mail", {"Coupon"})},
       R{R::Same{formOf("o", {"A", "B"}, 0s, "com.example.mail", {"Coupon"}), {"p1", "p2"}}}},
      {"another application", pageOf({"A", "B"}), {formOf("x", {"A", "B"}, 0s, "com.example.other")}, R{}},
      {"no record", pageOf({"A", "B"}), {}, R{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormMemory::recognize(c.page, "com.example.mail", c.among), c.expected);
  }
}

TEST(FormMemoryTest, RecognizePrefersTheNewerUnlessAnOlderIsTheSame) {
  using R = FormRecognition;
  // The page holds four of its six fields, just the number needed, so it qualifies with two gone.
  // The older form has four of five and only one gone, yet the newer one wins: among changed forms
  // age decides, not closeness.
  const auto newer = formOf("newer", {"A", "B", "C", "D", "X", "Y"}, 10s);
  const auto older = formOf("older", {"A", "B", "C", "D", "Z"}, 100s);
  // Given oldest first: the order of the list plays no part.
  EXPECT_EQ(FormMemory::recognize(pageOf({"A", "B", "C", "D"}), "com.example.mail", {older, newer}),
            (R{R::Changed{.record = newer, .gone = 2, .new_ = 0}}));
  // As old as the form that just lost, but all its fields are there and the page holds nothing
  // else, and a Same answer comes before any Changed one.
  const auto complete = formOf("complete", {"A", "B", "C", "D"}, 100s);
  EXPECT_EQ(FormMemory::recognize(pageOf({"A", "B", "C", "D"}), "com.example.mail", {newer, complete}),
            (R{R::Same{complete, {"p1", "p2", "p3", "p4"}}}));
}

TEST(FormMemoryTest, RecognizeMatchesInReadingOrderAndLeavesOutWhatIsOutsideThePage) {
  // Listed bottom row first: reading order puts the top "Name" first.
  std::vector<FormField> page = {pageField("low", labelled("Name"), 2), pageField("top", labelled("Name"), 0),
                                 pageField("mid", labelled("Zip"), 1), pageField("bar", labelled("Search"), 0)};
  // Were this field counted, it would be an unknown one and the answer would be Changed instead of
  // Same.
  page.back().isInPage = false;
  // Two fields share one label, so only the order tells them apart: the first "Name" must get the
  // top field and the last one the low field.
  const auto record = formOf("r", {"Name", "Zip", "Name"});
  EXPECT_EQ(FormMemory::recognize(page, "com.example.mail", {record}),
            (FormRecognition{FormRecognition::Same{record, {"top", "mid", "low"}}}));
}

RememberedFormRecord kindsForm(const std::vector<std::pair<std::string, FitKind>>& fields) {
  // The application given below does not matter to these tests, because planning takes field ids
  // already matched and compares no application.
  std::vector<Field> out;
  for (const auto& [label, kind] : fields) out.emplace_back(labelled(label), Nature::Text, kind);
  return RememberedFormRecord("k", "Form", "Mail", "b", kNow, std::move(out), {});
}

FormPairing byLabel(std::string field, std::string copy, std::string label) {
  // `written` stays unset, so the field is to receive the copy's own text. Pairings compare whole,
  // so a plan that set it, or kept the copy waiting, would fail.
  return {.fieldID = std::move(field), .copyID = std::move(copy), .how = FormPairing::Label{std::move(label)}};
}
FormPairing byOrder(std::string field, std::string copy) {
  return {.fieldID = std::move(field), .copyID = std::move(copy), .how = FormPairing::Order{}};
}

TEST(FormMemoryTest, PlanPairsByLikeliestKindThenAnyKindThenArrivals) {
  const auto numberPhone = kindsForm({{"Qty", FitKind::Number}, {"Tel", FitKind::Phone}});
  const auto email = kindsForm({{"Email", FitKind::Email}});
  const auto two = kindsForm({{"A", FitKind::Email}, {"B", FitKind::Date}});
  struct Case {
    const char* name;
    RememberedFormRecord record;
    std::vector<std::string> fieldIDs;
    std::vector<FormValue> values;
    std::set<std::string> arrived;
    RememberedPlan expected;
  };
  // In the first case "c1" comes first and could serve Qty, but its likeliest kind is Phone; Qty
  // takes "c2", whose likeliest is Number, which leaves "c1" for Tel. Only a field still empty
  // after that accepts a copy for a less likely kind, as Email does in the second case. What
  // remains goes to arrivals in order: "new" fills "w1", "old" is passed over because it was
  // waiting before, and "w2" is reported missing. A count of ids that differs from the record's
  // fields gives an empty plan, with nothing reported missing.
  const Case cases[] = {
      {"first pass both", numberPhone, {"w1", "w2"},
       {{"c1", {FitKind::Phone, FitKind::Number}}, {"c2", {FitKind::Number}}}, {},
       {.pairings = {byLabel("w1", "c2", "Qty"), byLabel("w2", "c1", "Tel")}}},
      {"second pass", email, {"w1"}, {{"c1", {FitKind::Text, FitKind::Email}}}, {},
       {.pairings = {byLabel("w1", "c1", "Email")}}},
      {"a file is never placed", email, {"w1"}, {{"c1", {FitKind::Text, FitKind::Email}, false}}, {"c1"},
       {.missing = {"w1"}, .missingKinds = {{"w1", FitKind::Email}}}},
      {"one arrival, two fields", two, {"w1", "w2"}, {{"old", {}}, {"new", {}}}, {"new"},
       {.pairings = {byOrder("w1", "new")}, .missing = {"w2"}, .missingKinds = {{"w2", FitKind::Date}}}},
      {"ids not lined up", two, {"w1"}, {{"c1", {FitKind::Email}}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormMemory::plan(c.record, c.fieldIDs, c.values, c.arrived), c.expected);
  }
}

TEST(FormMemoryTest, PlanNamesANamelessFieldByItsKindAndSkipsWhatIsNotFillable) {
  // Only the middle field bears a kind. It has an identifier but no label or placeholder, so the
  // pairing is worded with its kind, "Postal code". The arrival "c2" stays unplaced although the
  // note is an empty text field: a field without a kind takes no copy and is not reported missing
  // either.
  const RememberedFormRecord record(
      "k", "Form", "Mail", "b", kNow,
      {Field(labelled("Password"), Nature::Secure), Field(print({.role = "AXTextField", .identifier = "z"}), Nature::Text,
                                                           FitKind::PostalCode),
       Field(labelled("Note"), Nature::Text)},
      {});
  EXPECT_EQ(FormMemory::plan(record, {"w1", "w2", "w3"}, {{"c1", {FitKind::PostalCode}}, {"c2", {FitKind::Text}}},
                             {"c2"}),
            (RememberedPlan{.pairings = {byLabel("w2", "c1", "Postal code")}}));
}

TEST(FormMemoryTest, HoldsListsTheFillableFieldsAndCountsTheRest) {
  // The password has no kind, so it is only counted in the closing sentence, while the shape of
  // Zip follows its kind after a comma.
  const RememberedFormRecord full(
      "k", "Form", "Mail", "b", kNow,
      {Field(labelled("Email"), Nature::Text, FitKind::Email),
       Field(labelled("Zip"), Nature::Text, FitKind::PostalCode, FitShape::digitsOnly),
       Field(labelled("Password"), Nature::Secure)},
      {});
  EXPECT_EQ(FormMemory::holds(full), "2 fields: Email (e-mail), Zip (postal code, digits only). 1 more is yours to fill.");
  // With nothing left over the closing sentence is absent, and one field takes the singular.
  const RememberedFormRecord nameless("k", "Form", "Mail", "b", kNow,
                                      {Field(print({.role = "AXTextField", .identifier = "e"}), Nature::Text, FitKind::Email)},
                                      {});
  EXPECT_EQ(FormMemory::holds(nameless), "1 field: a field without a name (e-mail).");
  // A control that is not text and a text field without a kind both count as the person's to fill,
  // which also brings in the plural wording.
  const RememberedFormRecord more("k", "Form", "Mail", "b", kNow,
                                  {Field(labelled("Qty"), Nature::Text, FitKind::Number, FitShape::plainNumber),
                                   Field(labelled("Tel"), Nature::Text, FitKind::Phone), Field(labelled("A"), Nature::NotText),
                                   Field(labelled("B"), Nature::Text)},
                                  {});
  EXPECT_EQ(FormMemory::holds(more), "2 fields: Qty (number, a plain number), Tel (phone). 2 more are yours to fill.");
}

}  // namespace
}  // namespace form_memory_test
}  // namespace tavilune::kit
