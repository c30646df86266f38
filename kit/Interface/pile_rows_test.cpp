/*
 * Checks that PileRows behaves like a plain value although copies share their list: a change to
 * one copy must not show in the others, and equality goes by the rows, not by the list holding
 * them.
 */
#include "kit/Interface/pile_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavilune::kit {
namespace pile_rows_test {
namespace {

PileRow row(int64_t number) {
  return PileRow{PileItem{"c" + std::to_string(number), number, ItemKind::text, "t"}};
}

// Reads through the const iterators, so looking at a list never makes it copy its rows.
std::vector<int64_t> numbers(const PileRows& rows) {
  std::vector<int64_t> out;
  for (const PileRow& r : rows) out.push_back(r.first());
  return out;
}

TEST(PileRows, ACopyKeepsItsRowsWhateverTheOtherIsChanged) {
  struct Case {
    const char* name;
    std::function<void(PileRows&)> change;
    std::vector<int64_t> changed;
  };
  const Case cases[] = {
      {"a row added", [](PileRows& rows) { rows.push_back(row(9)); }, {1, 2, 3, 9}},
      {"a row put in place", [](PileRows& rows) { rows.emplace_back(row(8)); }, {1, 2, 3, 8}},
      {"a row edited", [](PileRows& rows) { std::get<PileItem>(rows.edit(1).content).number = 7; }, {1, 7, 3}},
      {"cleared", [](PileRows& rows) { rows.clear(); }, {}},
      {"given other rows", [](PileRows& rows) { rows = {row(5)}; }, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three holders share one list before the change, so an edit made in place would show in both
    // others.
    const PileRows original{row(1), row(2), row(3)};
    PileRows changed = original;
    PileRows kept = original;
    c.change(changed);
    EXPECT_EQ(numbers(changed), c.changed);
    EXPECT_EQ(numbers(original), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(numbers(kept), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(kept, original);
  }
}

TEST(PileRows, ListsOfEqualRowsAreEqualWhereverTheyAreHeld) {
  const PileRows a{row(1), row(2)};
  const PileRows b{row(1), row(2)};
  EXPECT_EQ(a, b);
  EXPECT_NE(a, (PileRows{row(1)}));
  EXPECT_NE(a, (PileRows{row(1), row(3)}));
  // Both sides hold no list at all, since an empty vector is stored as null.
  EXPECT_EQ(PileRows{}, PileRows(std::vector<PileRow>{}));
}

}  // namespace
}  // namespace pile_rows_test
}  // namespace tavilune::kit
