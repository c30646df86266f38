// Tests of the fill plan: pairing by order, what stays the person's, the ceiling.
#include "core/formfill/fill_plan.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

using Nature = FillFieldNature;

FillCopy text(std::string id) {
  return {.id = std::move(id), .is_text = true};
}
FillCopy picture(std::string id) {
  return {.id = std::move(id), .is_text = false};
}

// Ids follow position: the size before each push gives f0, f1, f2 and so on, which the expected
// rows rely on.
std::vector<FillField> fields_of(std::initializer_list<Nature> natures) {
  std::vector<FillField> fields;
  for (Nature nature : natures) {
    fields.push_back({.id = "f" + std::to_string(fields.size()), .nature = nature});
  }
  return fields;
}

// The number counts every listed copy from 1, pictures included, so it can run ahead of the count
// of filled fields.
FillRow fill(std::string field, std::string copy, uint32_t number) {
  return {.field_id = std::move(field), .mark = fill_mark::Fill{std::move(copy), number}};
}
FillRow for_you(std::string field, FillForYou why) {
  return {.field_id = std::move(field), .mark = fill_mark::ForYou{why}};
}

TEST(FillPlan, PairsTextFieldsWithTextCopiesByOrder) {
  // The whole plan is compared, so a count left out of an expected value is expected to be zero.
  struct Case {
    const char* name;
    std::vector<FillCopy> copies;
    std::vector<FillField> fields;
    FillPlan expected;
  };
  // In the first case f0 takes A, and the secure f1 uses up no copy. f2 passes over the picture
  // and takes B at index 2, hence number 3, and f3 finds nothing left. Three copies less two
  // filled leaves one, the picture that was passed over.
  const Case cases[] = {
      {"secure field and picture are passed over",
       {text("A"), picture("P"), text("B")},
       fields_of({Nature::Text, Nature::Secure, Nature::Text, Nature::Text}),
       {.rows = {fill("f0", "A", 1), for_you("f1", FillForYou::Secure), fill("f2", "B", 3),
                 for_you("f3", FillForYou::NoCopy)},
        .to_fill = 2,
        .for_you = 2,
        .copies_left = 1}},
      {"picture first keeps its number in the count",
       {picture("P"), text("A")},
       fields_of({Nature::NotText, Nature::Text}),
       {.rows = {for_you("f0", FillForYou::NotText), fill("f1", "A", 2)},
        .to_fill = 1,
        .for_you = 1,
        .copies_left = 1}},
      {"no fields leaves every copy", {text("A"), text("B")}, {}, {.rows = {}, .copies_left = 2}},
      {"no copies leaves every text field to the person",
       {},
       fields_of({Nature::Text, Nature::Text}),
       {.rows = {for_you("f0", FillForYou::NoCopy), for_you("f1", FillForYou::NoCopy)},
        .for_you = 2}},
      {"duplicate ids are paired as given",
       {text("A"), text("A")},
       fields_of({Nature::Text, Nature::Text}),
       {.rows = {fill("f0", "A", 1), fill("f1", "A", 2)}, .to_fill = 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fill_plan(c.copies, c.fields), c.expected);
  }
}

TEST(FillPlan, TakesAtMostTwentyFieldsAndLeavesTheRestsCopies) {
  // With 25 of each, both sides exceed the ceiling of 20 by five, so fields_dropped and
  // copies_left must each come to 5.
  std::vector<FillCopy> copies;
  for (int i = 0; i < 25; ++i) copies.push_back(text("c" + std::to_string(i)));
  std::vector<FillField> fields;
  // The nature is not given, so it takes its default, Text, and each field can receive a copy.
  for (int i = 0; i < 25; ++i) fields.push_back({.id = "f" + std::to_string(i)});

  const FillPlan plan = fill_plan(copies, fields);

  EXPECT_EQ(fill_max_fields(), 20u);
  // Ends the test on a wrong size, since back() on an empty vector is undefined.
  ASSERT_EQ(plan.rows.size(), 20u);
  EXPECT_EQ(plan.rows.back(), fill("f19", "c19", 20));
  EXPECT_EQ(plan.to_fill, 20u);
  EXPECT_EQ(plan.fields_dropped, 5u);
  EXPECT_EQ(plan.copies_left, 5u);
}

}  // namespace
}  // namespace tavilune::core
