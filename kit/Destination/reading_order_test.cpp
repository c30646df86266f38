/*
 * Checks how frames are grouped into rows and put in order within them. One table goes through
 * both rows() and sorted(), which must agree with each other. A second table tries the row test on
 * pairs of frames in both orders. The last test mixes in frames that are not numbers and checks
 * that no position is lost or doubled.
 */
#include "kit/Destination/reading_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune::kit {
namespace reading_order_test {
namespace {

// An item as the grouping templates take it: they learn its frame only through the function passed
// to them, and the name tells items apart when frames are equal.
struct Piece {
  std::string name;
  ui::Rect frame;
};

// Reduces the grouped pieces to their names, so a case can state its rows as plain text and a
// failure prints them.
std::vector<std::vector<std::string>> rowsOf(const std::vector<Piece>& pieces, bool rightToLeft) {
  std::vector<std::vector<std::string>> names;
  for (const auto& row : ReadingOrder::rows(pieces, rightToLeft, [](const Piece& p) { return p.frame; })) {
    auto& out = names.emplace_back();
    for (const Piece& p : row) out.push_back(p.name);
  }
  return names;
}

TEST(ReadingOrderTest, GroupsRowsAndOrdersThem) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    bool rightToLeft;
    Rows rows;
  };
  // Rows join when the overlap is at least half the smaller height. Heights of 10 need 5: tops at
  // 0 and 5 overlap by exactly 5 and join, while 5.0001 leaves 4.9999 and parts them. A height of
  // 0 needs 0, so an item lying on the first one's bottom edge joins. The tall item spans 0 to 20
  // and overlaps both 2 to 8 and 14 to 20 by 6, where 3 is enough, though those two do not meet.
  const Case cases[] = {
      {"nothing", {}, false, {}},
      {"one item", {{"a", {5, 5, 10, 10}}}, false, {{"a"}}},
      {"two that only touch", {{"a", {0, 0, 10, 10}}, {"b", {20, 10, 10, 10}}}, false, {{"a"}, {"b"}}},
      {"a zero-height item within the first's extent joins it",
       {{"a", {40, 0, 10, 10}}, {"b", {0, 10, 10, 0}}}, false, {{"b", "a"}}},
      {"an overlap of exactly half joins", {{"a", {50, 0, 10, 10}}, {"b", {0, 5, 10, 10}}}, false,
       {{"b", "a"}}},
      {"an overlap a hair under half does not",
       {{"a", {50, 0, 10, 10}}, {"b", {0, 5.0001, 10, 10}}}, false, {{"a"}, {"b"}}},
      {"a tall first item gathers two that do not meet",
       {{"x50", {50, 2, 10, 6}}, {"x0", {0, 0, 10, 20}}, {"x30", {30, 14, 10, 6}}}, false,
       {{"x0", "x30", "x50"}}},
      {"each row compared with its first only",
       {{"a", {0, 0, 10, 10}}, {"b", {0, 6, 10, 10}}, {"c", {0, 12, 10, 10}}}, false,
       {{"a"}, {"b"}, {"c"}}},
      {"identical frames keep their input order",
       {{"a", {0, 0, 10, 10}}, {"b", {0, 0, 10, 10}}, {"c", {0, 0, 10, 10}}}, false, {{"a", "b", "c"}}},
      {"equal left edges: the higher joined first, either way",
       {{"low", {0, 4, 10, 10}}, {"high", {0, 0, 10, 10}}, {"right", {20, 2, 10, 10}}}, false,
       {{"high", "low", "right"}}},
      {"equal left edges right to left",
       {{"low", {0, 4, 10, 10}}, {"high", {0, 0, 10, 10}}, {"right", {20, 2, 10, 10}}}, true,
       {{"right", "high", "low"}}},
      {"right to left by the left edge, rows still top down",
       {{"10", {10, 0, 20, 10}}, {"70", {70, 0, 5, 10}}, {"40", {40, 0, 50, 10}}, {"below", {0, 30, 5, 5}}},
       true, {{"70", "40", "10"}, {"below"}}},
      {"a negative height is standardised",
       {{"a", {30, 10, 10, -10}}, {"b", {0, 0, 10, 10}}}, false, {{"b", "a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rowsOf(c.pieces, c.rightToLeft), c.rows);
    std::vector<std::string> joined;
    // sorted() must give the expected rows laid end to end, so the table needs no second expected
    // value.
    for (const auto& row : c.rows) joined.insert(joined.end(), row.begin(), row.end());
    std::vector<std::string> sorted;
    for (const Piece& p : ReadingOrder::sorted(c.pieces, c.rightToLeft, [](const Piece& p) { return p.frame; }))
      sorted.push_back(p.name);
    EXPECT_EQ(sorted, joined);
  }
}

TEST(ReadingOrderTest, RowTestCountsEqualityAsSharing) {
  struct Case {
    const char* name;
    ui::Rect a;
    ui::Rect b;
    bool shares;
  };
  // The smaller height is 10, so 5 is needed: 0 to 20 and 15 to 25 overlap by exactly 5, and a top
  // at 15.5 leaves 4.5.
  const Case cases[] = {
      {"half the smaller height", {0, 0, 10, 20}, {0, 15, 10, 10}, true},
      {"under half", {0, 0, 10, 20}, {0, 15.5, 10, 10}, false},
      {"apart", {0, 0, 10, 10}, {0, 30, 10, 10}, false},
      {"touching", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadingOrder::sharesARow(c.a, c.b), c.shares);
    // The answer must not depend on which frame comes first.
    EXPECT_EQ(ReadingOrder::sharesARow(c.b, c.a), c.shares);
  }
}

TEST(ReadingOrderTest, FramesThatAreNotNumbersStillGiveEveryItemOnce) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<ui::Rect> frames;
  for (int i = 0; i < 40; ++i) {
    // Every third frame has no usable position, and the others repeat a few tops and left edges,
    // so the sorts meet ties as well as values that compare with nothing.
    frames.push_back(i % 3 == 0 ? ui::Rect{nan, nan, 10, 10} : ui::Rect{double(i % 7) * 20, double(i % 5) * 20, 10, 10});
  }
  std::vector<int> seen(frames.size(), 0);
  for (const auto& row : ReadingOrder::rowPositions(frames, false)) {
    EXPECT_FALSE(row.empty());
    for (const std::size_t at : row) ++seen[at];
  }
  // A count of 1 at each position rules out both a dropped and a repeated item.
  EXPECT_EQ(seen, std::vector<int>(frames.size(), 1));
}

}  // namespace
}  // namespace reading_order_test
}  // namespace tavilune::kit
