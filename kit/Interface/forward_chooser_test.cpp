// The chooser's rules (how it sends, its columns, what the land shows, the
// choices it takes) and the spreadsheet block with its quoting.
#include "kit/Interface/forward_chooser.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace forward_chooser_test {
namespace {

using Cell = ForwardChooser::Cell;
using How = ForwardChooser::How;
using Record = ForwardChooser::Record;

// Cells are numbered from 1, as the expected tables below are; the titles play no part in those.
std::vector<Cell> cells(int64_t n) {
  std::vector<Cell> made;
  for (int64_t i = 1; i <= n; ++i) made.push_back({i, "c" + std::to_string(i)});
  return made;
}

// Cases that name no `perRow` get 3, which is the row length behind the grid rows expected in
// WhatTheLandShows.
ForwardChooser chooser(int64_t n, FillDirection direction, int64_t perRow = 3,
                       ForwardTarget target = ForwardTarget::sheet,
                       std::optional<Record> record = std::nullopt) {
  return ForwardChooser::make(cells(n), direction, perRow, 0, target, record);
}

// An empty row stays an empty entry, so a last row that gave up its only cell can still be told
// from a missing row.
std::vector<std::vector<int64_t>> numbers(const std::vector<std::vector<Cell>>& rows) {
  std::vector<std::vector<int64_t>> out;
  for (const auto& row : rows) {
    auto& line = out.emplace_back();
    for (const auto& each : row) line.push_back(each.number);
  }
  return out;
}

// A missing identifier, an empty one and one that differs only in letter case all fall back to
// fields.
TEST(ForwardTarget, OnlyTheExactSpreadsheetIdentifiersAreSheets) {
  EXPECT_EQ(forwardTargetOf(std::string("com.apple.iWork.Numbers")), ForwardTarget::sheet);
  EXPECT_EQ(forwardTargetOf(std::string("com.microsoft.Excel")), ForwardTarget::sheet);
  for (const auto& id : {std::optional<std::string>{}, std::optional<std::string>{""},
                         std::optional<std::string>{"com.microsoft.excel"},
                         std::optional<std::string>{"com.apple.iwork.numbers"},
                         std::optional<std::string>{"com.example.Shop"}}) {
    EXPECT_EQ(forwardTargetOf(id), ForwardTarget::fields) << id.value_or("<none>");
  }
}

// With a record, the grid asked for becomes across. choose() is then refused because of the
// record, and step() does nothing because the direction is not grid, so `perRow` stays at the 4 it
// was made with.
TEST(ForwardChooser, MakeClampsPerRowAndARecordGoesAcross) {
  EXPECT_EQ(chooser(3, FillDirection::grid, 0).perRow, 2);
  EXPECT_EQ(chooser(3, FillDirection::grid, 9).perRow, 6);
  auto record = chooser(3, FillDirection::grid, 4, ForwardTarget::sheet, Record{3, 12});
  EXPECT_EQ(record.direction, FillDirection::across);
  EXPECT_FALSE(record.offersShapes());
  record.choose(FillDirection::down);
  EXPECT_EQ(record.direction, FillDirection::across);
  record.step(1);
  EXPECT_EQ(record.perRow, 4);
}

// The first case asks for a grid in a sheet with a record, where each of the other two inputs
// would suggest something else; the record decides. Without one, a sheet takes any direction in
// one paste, while fields accept across only.
TEST(ForwardChooser, HowTheFillIsSent) {
  struct Case {
    FillDirection direction;
    ForwardTarget target;
    bool record;
    How how;
  };
  const Case cases[] = {
      {FillDirection::grid, ForwardTarget::sheet, true, How::tabBetween},
      {FillDirection::across, ForwardTarget::fields, true, How::tabBetween},
      {FillDirection::across, ForwardTarget::sheet, false, How::onePaste},
      {FillDirection::down, ForwardTarget::sheet, false, How::onePaste},
      {FillDirection::grid, ForwardTarget::sheet, false, How::onePaste},
      {FillDirection::across, ForwardTarget::fields, false, How::tabBetween},
      {FillDirection::down, ForwardTarget::fields, false, How::needsASheet},
      {FillDirection::grid, ForwardTarget::fields, false, How::needsASheet},
  };
  for (const auto& c : cases) {
    const auto made = chooser(4, c.direction, 3, c.target,
                              c.record ? std::optional<Record>(Record{1, 2}) : std::nullopt);
    EXPECT_EQ(made.how(), c.how) << rawValue(c.direction) << " " << rawValue(c.target);
  }
}

// Across ignores `perRow`, so 8 cells make 8 columns. A grid takes the smaller of the cell count
// and `perRow`, but never less than 1: no cells and a single cell both give 1.
TEST(ForwardChooser, Columns) {
  struct Case {
    int64_t cells;
    FillDirection direction;
    int64_t perRow;
    int64_t columns;
  };
  const Case cases[] = {
      {0, FillDirection::across, 3, 1}, {8, FillDirection::across, 3, 8},
      {5, FillDirection::down, 3, 1},   {1, FillDirection::grid, 4, 1},
      {3, FillDirection::grid, 4, 3},   {10, FillDirection::grid, 4, 4},
      {0, FillDirection::grid, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooser(c.cells, c.direction, c.perRow).columns(), c.columns)
        << c.cells << " " << rawValue(c.direction) << " " << c.perRow;
  }
}

// Eight cells across are cut to the 6 columns, then one more place is given up for the count: 5
// shown and 3 more. Six cells fit exactly and give up nothing. Five cells down in 3 rows empty the
// third row, and zero rows leave all 7 cells in the count.
TEST(ForwardChooser, WhatTheLandShows) {
  struct Case {
    int64_t cells;
    FillDirection direction;
    int64_t rows;
    std::vector<std::vector<int64_t>> shown;
    int64_t more;
  };
  const Case cases[] = {
      {8, FillDirection::across, 3, {{1, 2, 3, 4, 5}}, 3},
      {6, FillDirection::across, 3, {{1, 2, 3, 4, 5, 6}}, 0},
      {5, FillDirection::down, 3, {{1}, {2}, {}}, 3},
      {10, FillDirection::grid, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8}}, 2},
      {9, FillDirection::grid, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0},
      {7, FillDirection::grid, 0, {}, 7},
      {0, FillDirection::grid, 3, {}, 0},
  };
  for (const auto& c : cases) {
    // Six columns is wider than the grid's 3 per row, so only the across cases are cut by width.
    const auto shown = chooser(c.cells, c.direction).shown(c.rows, 6);
    EXPECT_EQ(numbers(shown.rows), c.shown) << c.cells << " " << rawValue(c.direction);
    EXPECT_EQ(shown.more, c.more) << c.cells << " " << rawValue(c.direction);
  }
}

// The same `perRow` of 2 is tried in both directions: across refuses a step either way, and after
// the change to grid only a step up is open, since 2 is the lower bound.
TEST(ForwardChooser, ChoosingAndSteppingTheGrid) {
  auto made = chooser(6, FillDirection::across, 2);
  EXPECT_FALSE(made.canHaveFewer());
  EXPECT_FALSE(made.canHaveMore());
  made.step(1);
  EXPECT_EQ(made.perRow, 2);
  made.choose(FillDirection::grid);
  EXPECT_EQ(made.direction, FillDirection::grid);
  EXPECT_FALSE(made.canHaveFewer());
  EXPECT_TRUE(made.canHaveMore());

  struct Step {
    int64_t from;
    int64_t by;
    int64_t to;
  };
  // A step that overshoots lands on the bound and is not refused: 5 by 3 would be 8 and becomes 6.
  for (const auto& s : {Step{6, 1, 6}, Step{2, -1, 2}, Step{5, 3, 6}, Step{3, -1, 2}}) {
    auto grid = chooser(6, FillDirection::grid, s.from);
    grid.step(s.by);
    EXPECT_EQ(grid.perRow, s.to) << s.from << " by " << s.by;
  }
  auto six = chooser(6, FillDirection::grid, 6);
  EXPECT_TRUE(six.canHaveFewer());
  EXPECT_FALSE(six.canHaveMore());
}

// Only the double quote is changed inside a quoted cell; tabs and line breaks are kept as they
// are. Text that itself begins and ends with a quote gets three at each end: one enclosing, two
// for the doubled original.
TEST(ForwardSheet, QuotesCellsThatWouldBreakTheBlock) {
  EXPECT_EQ(ForwardSheet::cell("plain letters"), "plain letters");
  EXPECT_EQ(ForwardSheet::cell("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(ForwardSheet::cell("\r\n"), "\"\r\n\"");
  EXPECT_EQ(ForwardSheet::cell("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(ForwardSheet::cell("a\tb"), "\"a\tb\"");
  EXPECT_EQ(ForwardSheet::cell("\"quoted\""), "\"\"\"quoted\"\"\"");
}

// Widths of 0 and -4 are treated as 1, so each value has its own row. In the last case the tab
// inside the quotes belongs to the cell, and the other two separate cells.
TEST(ForwardSheet, CutsValuesIntoRows) {
  EXPECT_EQ(ForwardSheet::text({}, 3), "");
  EXPECT_EQ(ForwardSheet::text({"a", "b", "c"}, 2), "a\tb\nc");
  EXPECT_EQ(ForwardSheet::text({"a", "b", "c"}, 0), "a\nb\nc");
  EXPECT_EQ(ForwardSheet::text({"a", "b", "c"}, -4), "a\nb\nc");
  EXPECT_EQ(ForwardSheet::text({"a", "x\ty", "c"}, 3), "a\t\"x\ty\"\tc");
}

}  // namespace
}  // namespace forward_chooser_test
}  // namespace tavilune::kit
