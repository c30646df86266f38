// Tests for names, typed values and the names row of a grid.
#include "core/records/field_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune::core::records {
namespace {

// Both limits of a name are inclusive: 40 characters pass and 41 fail, five words pass and six
// fail.
TEST(FieldNames, TellsTypedValuesFromNames) {
  struct Case {
    std::string text;
    // Without a mark such as "@" or "://", digits must at least equal letters: "Total 2024" has 4
    // against 5 and is not typed, while "2024-01-31" has 8 against 0.
    bool typed;
    // Never true together with `typed`, but both are false for blank, overlong or two-line text.
    bool name;
  };
  const Case cases[] = {
      {"Date of birth", false, true},
      {"Date of birth if known please", false, false},  // six words
      {std::string(41, 'a'), false, false},
      {std::string(40, 'a'), false, true},
      {"Total 2024", false, true},
      {"2024", true, false},
      {"2024-01-31", true, false},
      {"+33 1 23 45 67 89", true, false},
      {"12 Main Street", false, true},
      {"Ann", false, true},
      {"ann@home", true, false},
      {"see https://x", true, false},
      {"www.example", true, false},
      {"  ", false, false},
      {"two\nlines", false, false},
      {"Ünïcödé ñame", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_typed(c.text), c.typed);
    EXPECT_EQ(is_name(c.text), c.name);
  }
}

TEST(FieldNames, FirstRowNamesNeedsATypedColumn) {
  struct Case {
    const char* name;
    Rows rows;
    // A blank cell leaves its column undecided, so "+33 6 12" below one still makes it typed. An
    // untyped value settles the column for good: "n/a" after "12" undoes it. At least one row must
    // follow the names.
    bool names;
  };
  const Case cases[] = {
      {"no typed column", {{"Name", "City"}, {"Ann", "Paris"}, {"Bo", "Lyon"}}, false},
      {"e-mail column", {{"Name", "Email"}, {"Ann", "a@x"}, {"Bo", "b@y"}}, true},
      {"first non-blank decides", {{"Name", "Phone"}, {"Ann", ""}, {"Bo", "+33 6 12"}}, true},
      {"a later untyped value spoils it", {{"Name", "Phone"}, {"Ann", "12"}, {"Bo", "n/a"}}, false},
      {"equal names ignoring case", {{"Name", "NAME"}, {"Ann", "12"}}, false},
      {"a typed cell in the first row", {{"Name", "2024"}, {"Ann", "12"}}, false},
      {"one row", {{"Name", "Email"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(first_row_names(c.rows), c.names);
  }
}

}  // namespace
}  // namespace tavilune::core::records
