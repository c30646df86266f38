/*
 * Checks CapturePick with hand-built pieces, mostly through tables of named cases whose numbers
 * sit on either side of a limit. Small builders make the pieces, and texts() and ids() reduce
 * results to strings that are easy to compare. The picking tests hand their lists straight to the
 * call under test without going through values(), so a fault in joining does not spread to them.
 */
#include "kit/Capture/capture_pick.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavilune::kit {
namespace capture_pick_test {
namespace {

using Nature = CapturePiece::Nature;
using Cell = CapturePiece::Cell;

// Defaults to block 1 and to being in the page, so two runs may join unless a case changes the
// block.
CapturePiece run(std::string id, ui::Rect frame, std::string text, std::optional<int> block = 1) {
  return CapturePiece({.id = std::move(id), .frame = frame, .text = std::move(text), .block = block,
                       .isInPage = true});
}

// Leaves the block unset, so only the cell can make two of these join.
CapturePiece cell(std::string id, ui::Rect frame, std::string text, Cell at) {
  return CapturePiece(
      {.id = std::move(id), .frame = frame, .text = std::move(text), .cell = at, .isInPage = true});
}

// Passes a non-empty text, which gives the constructor something to clear; where texts() lists
// this piece, the entry is empty.
CapturePiece secure(std::string id, ui::Rect frame) {
  return CapturePiece({.id = std::move(id), .frame = frame, .text = "hunter2",
                       .nature = Nature::secure, .isInPage = true});
}

std::vector<std::string> texts(const std::vector<CapturePiece>& pieces) {
  std::vector<std::string> out;
  for (const CapturePiece& piece : pieces) out.push_back(piece.text());
  return out;
}

std::vector<std::string> ids(const std::vector<CapturePiece>& pieces) {
  std::vector<std::string> out;
  for (const CapturePiece& piece : pieces) out.push_back(piece.id());
  return out;
}

TEST(CapturePickTest, SecurePieceNeverCarriesText) {
  const CapturePiece piece = secure("s", {0, 0, 100, 20});
  EXPECT_EQ(piece.text(), "");
  EXPECT_EQ(CapturePiece::natureNames.name(piece.nature()), "secure");
  EXPECT_EQ(CapturePick::copies({piece}), Captured{});
}

// Both runs are 20 high, so the widest gap is 0.35 * 20 = 7 and the least overlap 0.5 * 20 = 10. A
// second run at x 107 leaves 7 and joins; at 108 it leaves 8 and does not. At x -37 it ends at -7,
// again 7 away. At y 11 the rows share 20 - 11 = 9, at y 10 they share 10.
TEST(CapturePickTest, RunsOfOneLineJoinOnlyWithinTheGapAndTheRow) {
  struct Case {
    const char* name;
    // In the reader's order, since only neighbours can join. Two cases differ in the middle piece
    // alone: the blank one is dropped, leaving a gap of 4 that joins, while the secure one stays
    // and makes the next run start a value of its own.
    std::vector<CapturePiece> pieces;
    // Runs keep their trailing space when left apart, because only the joining of cells trims.
    std::vector<std::string> values;
  };
  // "Total " ends at x 100; each case places "42" after it.
  const Case cases[] = {
      {"gap of 7 joins", {run("a", {0, 0, 100, 20}, "Total "), run("b", {107, 0, 30, 20}, "42")},
       {"Total 42"}},
      {"gap of 8 stays apart",
       {run("a", {0, 0, 100, 20}, "Total "), run("b", {108, 0, 30, 20}, "42")},
       {"Total ", "42"}},
      {"before the first run joins as well",
       {run("a", {0, 0, 100, 20}, "Total "), run("b", {-37, 0, 30, 20}, "42")},
       {"Total 42"}},
      {"overlapping runs join",
       {run("a", {0, 0, 100, 20}, "Total "), run("b", {90, 0, 30, 20}, "42")},
       {"Total 42"}},
      {"overlap of 9 of 20 stays apart",
       {run("a", {0, 0, 100, 20}, "Total "), run("b", {107, 11, 30, 20}, "42")},
       {"Total ", "42"}},
      {"overlap of 10 of 20 joins",
       {run("a", {0, 0, 100, 20}, "Total "), run("b", {107, 10, 30, 20}, "42")},
       {"Total 42"}},
      {"different blocks stay apart",
       {run("a", {0, 0, 100, 20}, "Total ", 1), run("b", {107, 0, 30, 20}, "42", 2)},
       {"Total ", "42"}},
      {"no block stays apart",
       {run("a", {0, 0, 100, 20}, "Total ", std::nullopt),
        run("b", {107, 0, 30, 20}, "42", std::nullopt)},
       {"Total ", "42"}},
      {"many runs become one value",
       {run("a", {0, 0, 40, 20}, "one "), run("b", {40, 0, 40, 20}, "two "),
        run("c", {80, 0, 40, 20}, "three")},
       {"one two three"}},
      {"a blank run between is dropped and the rest join",
       {run("a", {0, 0, 100, 20}, "Total "), run("blank", {100, 0, 4, 20}, " \n\t\u2028"),
        run("b", {104, 0, 30, 20}, "42")},
       {"Total 42"}},
      {"a secure piece in between keeps the runs apart",
       {run("a", {0, 0, 100, 20}, "Total "), secure("s", {100, 0, 4, 20}),
        run("b", {104, 0, 30, 20}, "42")},
       {"Total ", "", "42"}},
      {"pieces of one cell join with one space, on any line",
       {cell("a", {0, 0, 80, 20}, "  First\n", {1, 1, 1}),
        cell("b", {0, 300, 80, 20}, " second  ", {1, 1, 1})},
       {"First second"}},
      {"pieces of two cells stay apart",
       {cell("a", {0, 0, 80, 20}, "First", {1, 1, 1}), cell("b", {80, 0, 80, 20}, "second", {1, 1, 2})},
       {"First", "second"}},
      {"a run never joins a cell after it",
       {run("a", {0, 0, 80, 20}, "Total "), cell("b", {80, 0, 80, 20}, "42", {1, 1, 1})},
       {"Total ", "42"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(texts(CapturePick::values(c.pieces)), c.values);
  }
}

TEST(CapturePickTest, JoinedValueKeepsTheFirstRunAndUnitesTheFrames) {
  // Only 18 high, so the limits shrink with it: the gap of 4 is within 0.35 * 18 = 6.3.
  CapturePiece first({.id = "t1", .frame = {0, 2, 100, 18}, .text = "Total ", .block = 4,
                      .isInPage = true});
  const std::vector<CapturePiece> values =
      CapturePick::values({first, run("t2", {104, 0, 30, 20}, "42", 4)});
  ASSERT_EQ(values.size(), 1u);
  // The top comes from the second run and the left edge from the first. Comparing whole pieces
  // also checks the id, block and page flag.
  EXPECT_EQ(values[0], CapturePiece({.id = "t1", .frame = {0, 0, 134, 20}, .text = "Total 42",
                                     .block = 4, .isInPage = true}));
}

// Wide has an area of 100 * 20 = 2000. From x 50 the rectangle covers 50 * 20 = 1000, a share of
// 0.5, which is enough; from x 51 it covers 980, or 0.49. The rectangle at 99, 79 overlaps the
// password field by just 1 by 1. The one with negative sizes spans x 50 to 150, so it covers half
// of wide as well.
TEST(CapturePickTest, RectangleTakesWhatItHalfCoversAndCountsSecureItTouches) {
  const std::vector<CapturePiece> values = {
      run("wide", {0, 0, 100, 20}, "Wide"),
      run("flat", {0, 40, 100, 0}, "Flat"),
      secure("password", {0, 60, 100, 20}),
  };
  struct Case {
    const char* name;
    ui::Rect rectangle;
    // A NaN fails the >= test even for text that is fully covered, while the secure count does not
    // depend on it.
    double share;
    std::vector<std::string> taken;
    int secure;
  };
  const Case cases[] = {
      {"exactly half", {50, -10, 200, 30}, 0.5, {"wide"}, 0},
      {"49 percent", {51, -10, 200, 30}, 0.5, {}, 0},
      {"a zero-height piece is never taken", {-10, 30, 200, 20}, 0.5, {}, 0},
      {"a secure piece counts however little lies inside", {99, 79, 50, 50}, 0.5, {}, 1},
      {"a rectangle drawn up and left", {150, 30, -100, -40}, 0.5, {"wide"}, 0},
      {"a share that is not a number takes nothing", {-10, -10, 200, 200},
       std::numeric_limits<double>::quiet_NaN(), {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CapturePick::Taken taken = CapturePick::taken(values, c.rectangle, c.share, false);
    EXPECT_EQ(ids(taken.values), c.taken);
    EXPECT_EQ(taken.secure, c.secure);
  }
}

TEST(CapturePickTest, TakenValuesComeInReadingOrder) {
  // Listed bottom row first, the right-hand value before the left.
  const std::vector<CapturePiece> values = {
      run("bottom", {0, 100, 50, 20}, "c"),
      run("right", {200, 0, 50, 20}, "b"),
      run("left", {0, 2, 50, 20}, "a"),
  };
  const ui::Rect all{-10, -10, 400, 400};
  // Left lies 2 points lower than right, yet both form one row; sorted by y alone, right would
  // come first.
  EXPECT_EQ(ids(CapturePick::taken(values, all, 0.5, false).values),
            (std::vector<std::string>{"left", "right", "bottom"}));
  // Right to left turns the order within a row only, so the bottom row stays last.
  EXPECT_EQ(ids(CapturePick::taken(values, all, 0.5, true).values),
            (std::vector<std::string>{"right", "left", "bottom"}));
}

// Toolbar and outside keep isInPage at its default of false, and flat has no height, so each fails
// one condition. Second is listed before first but lies lower, which shows the sorting too.
TEST(CapturePickTest, EveryTakesThePageValuesWithAnArea) {
  const std::vector<CapturePiece> values = {
      CapturePiece({.id = "toolbar", .frame = {0, 0, 50, 20}, .text = "Back"}),
      run("flat", {0, 40, 100, 0}, "Flat"),
      run("second", {0, 80, 50, 20}, "b"),
      run("first", {0, 30, 50, 20}, "a"),
      secure("password", {0, 120, 100, 20}),
      CapturePiece({.id = "outside", .frame = {0, 160, 100, 20}, .nature = Nature::secure}),
  };
  const CapturePick::Taken taken = CapturePick::every(values, false);
  EXPECT_EQ(ids(taken.values), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(taken.secure, 1);
}

// Inner and twin share a frame of 50 * 20 = 1000 within outer's 200 * 100 = 20000, so the point
// 20, 20 lies in all three and the first of the small two wins.
TEST(CapturePickTest, ClickFindsTheSmallestValueUnderThePoint) {
  const std::vector<CapturePiece> values = {
      run("outer", {0, 0, 200, 100}, "outer"),
      run("inner", {10, 10, 50, 20}, "inner"),
      run("twin", {10, 10, 50, 20}, "twin"),
      secure("password", {0, 200, 100, 20}),
  };
  struct Case {
    const char* name;
    // A frame includes its left edge but not its right: for outer, x 0 is in and x 200 is out.
    ui::Point at;
    std::optional<std::string> value;
    bool secure;
  };
  const Case cases[] = {
      {"nested: the small one, the earlier of equal areas", {20, 20}, "inner", false},
      {"only the outer one", {150, 50}, "outer", false},
      {"the right edge is outside", {200, 50}, std::nullopt, false},
      {"the left edge is inside", {0, 50}, "outer", false},
      {"a password field is no value", {50, 210}, std::nullopt, true},
      {"nothing there", {500, 500}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CapturePiece> hit = CapturePick::value(c.at, values);
    EXPECT_EQ(hit ? std::optional(hit->id()) : std::nullopt, c.value);
    EXPECT_EQ(CapturePick::isSecure(c.at, values), c.secure);
  }
}

TEST(CapturePickTest, CopiesAreOnePerTableAndOnePerLine) {
  struct Case {
    const char* name;
    std::vector<CapturePiece> taken;
    // Tabs part the columns and line feeds the rows. A missing cell still takes its place, so the
    // row with no piece in column 1 ends in a tab.
    std::vector<std::string> copies;
    // Stays 0 for a single row of cells, which yields a copy per non-empty cell instead.
    int tables;
  };
  // One frame for all pieces, so the expected order can rest only on the list and the cell
  // numbers.
  const ui::Rect f{0, 0, 10, 10};
  const Case cases[] = {
      {"a ragged table",
       {cell("a", f, "Name", {1, 0, 0}), cell("b", f, "Price", {1, 0, 1}),
        cell("c", f, "Tea", {1, 1, 0})},
       {"Name\tPrice\nTea\t"},
       1},
      {"a table written once, where its first cell stands",
       {run("before", f, "Before"), cell("a", f, "1", {1, 0, 0}), run("between", f, "Between"),
        cell("b", f, "2", {1, 0, 1}), cell("c", f, "3", {1, 1, 0}), cell("d", f, "4", {1, 1, 1})},
       {"Before", "1\t2\n3\t4", "Between"},
       1},
      {"a cell's line break becomes one space in its table",
       {cell("a", f, "two\nlines", {1, 0, 0}), cell("b", f, "b", {1, 0, 1}),
        cell("c", f, " c\t d ", {1, 1, 0}), cell("d", f, "d", {1, 1, 1})},
       {"two lines\tb\nc d\td"},
       1},
      {"one row is no table: a copy per non-empty cell",
       {cell("a", f, "One", {2, 0, 0}), cell("b", f, " \n", {2, 0, 1}), cell("c", f, "Three", {2, 0, 2})},
       {"One", "Three"},
       0},
      {"two tables",
       {cell("a", f, "a", {1, 0, 0}), cell("b", f, "b", {1, 1, 1}), cell("c", f, "c", {2, 0, 0}),
        cell("d", f, "d", {2, 1, 1})},
       {"a\t\n\tb", "c\t\n\td"},
       2},
      {"free text: one copy per line, inner tab kept",
       {run("a", f, "word\n\n   second\tline  ")},
       {"word", "second\tline"},
       0},
      {"carriage return and line feed",
       {run("a", f, "one\r\ntwo\rthree")},
       {"one", "two", "three"},
       0},
      {"line and paragraph separators, next line",
       {run("a", f, "one\u2028two\u2029three\u0085four\vfive\fsix")},
       {"one", "two", "three", "four", "five", "six"},
       0},
      {"wide spaces are trimmed", {run("a", f, "\u3000\u00a0wide\u2003")}, {"wide"}, 0},
      {"secure pieces give nothing", {secure("s", f), run("a", f, "after")}, {"after"}, 0},
      {"nothing", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CapturePick::copies(c.taken), (Captured{.copies = c.copies, .tables = c.tables}));
  }
}

// An empty list is ordinary input: the picks return no values and a secure count of 0, and a click
// finds nothing.
TEST(CapturePickTest, EmptyListGivesNothingAnywhere) {
  EXPECT_TRUE(CapturePick::values({}).empty());
  EXPECT_EQ(CapturePick::taken({}, {0, 0, 100, 100}, 0.5, false), CapturePick::Taken{});
  EXPECT_EQ(CapturePick::every({}, false), CapturePick::Taken{});
  EXPECT_EQ(CapturePick::value({1, 1}, {}), std::nullopt);
  EXPECT_FALSE(CapturePick::isSecure({1, 1}, {}));
}

TEST(CapturePickTest, BrowsersAndEmbeddedBrowsersPublishOnlyWhenAsked) {
  struct Case {
    const char* name;
    const char* bundleID;
    // One match is enough wherever it stands, even beside an empty identifier.
    std::vector<std::string> frameworks;
    bool asked;
  };
  const Case cases[] = {
      {"a known browser", "com.google.Chrome", {}, true},
      {"its channel after a dot", "com.google.Chrome.canary", {}, true},
      {"the last family", "com.operasoftware.Opera.beta", {}, true},
      {"letters without a dot", "com.google.Chromeish", {}, false},
      {"a shorter identifier", "com.google.Chrom", {}, false},
      {"an embedded browser, whatever the identifier", "org.example.Notes",
       {"Squirrel.framework", "Electron Framework.framework"}, true},
      {"the other embedded browser", "", {"Chromium Embedded Framework.framework"}, true},
      {"only a whole entry counts", "org.example.Notes", {"Electron Framework.framework.old"}, false},
      {"anything else", "org.example.Notes", {"Sparkle.framework"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CapturePick::publishesOnlyWhenAsked(c.bundleID, c.frameworks), c.asked);
  }
}

}  // namespace
}  // namespace capture_pick_test
}  // namespace tavilune::kit
