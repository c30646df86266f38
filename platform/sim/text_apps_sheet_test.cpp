// The simulated spreadsheet: a pasted block spreads over the cells from the
// focused one, Tab moves to the next cell, and the focused cell is an
// accessibility cell with a frame.
#include <gtest/gtest.h>

#include "platform/accessibility.h"
#include "platform/events.h"
#include "platform/sim/desktop.h"
#include "platform/sim/text_apps.h"

namespace tavilune::platform::sim {
namespace {

// Checks the spreadsheet at two levels: the first test pastes and tabs through a whole simulated
// desktop, the second calls the static parsing and naming helpers without one.
constexpr int64_t kSheetV = 9, kSheetTab = 48;

TEST(TextAppsSheet, ABlockPastedFillsCellsFromTheFocusedOne) {
  Desktop desktop;
  desktop.system().setAccessibility(true);
  TextApps& apps = desktop.textApps();
  ASSERT_TRUE(apps.launchSheet("Sheet", 4, 3));
  EXPECT_EQ(apps.app("Sheet")->bundleID, "com.microsoft.Excel");
  ASSERT_TRUE(apps.focus("Sheet", "B2"));
  // Starting at B2, "a" and the quoted cell with its inner tab fill B2 and C2. The next line fills
  // B3 and C3, and its third cell is dropped because the grid has no column D.
  desktop.pasteboards().general().copyText("a\t\"b\tc\"\nd\te\tcut off\nf");
  desktop.keyEvents().press(kSheetV, EventFlags::command);
  EXPECT_EQ(*apps.cells("Sheet"), (std::vector<std::vector<std::string>>{{"", "", ""},
                                                                         {"", "a", "b\tc"},
                                                                         {"", "d", "e"},
                                                                         {"", "f", ""}}));
  // Tab goes to the cell on the right.
  desktop.keyEvents().press(kSheetTab);
  // Fields are numbered in row order, so B2 is 1 * 3 + 1 = 4 and C2 is 5; the paste itself left
  // the focus on B2.
  EXPECT_EQ(apps.app("Sheet")->focused, 5u);
  EXPECT_EQ(apps.cells("Notes"), std::nullopt);

  Accessibility& ax = desktop.accessibility();
  const auto focused = axValueAs<AXElement>(ax.copyAttribute(ax.systemWide(), "AXFocusedUIElement"));
  ASSERT_TRUE(focused);
  EXPECT_EQ(axValueAs<std::string>(ax.copyAttribute(*focused, "AXRole")), "AXCell");
  EXPECT_TRUE(axValueAs<AXPoint>(ax.copyAttribute(*focused, "AXPosition")));
}

TEST(TextAppsSheet, CellsAreReadAsASpreadsheetReadsABlock) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  // Empty text still yields one row with one empty cell, and a carriage return with line feed is a
  // single break. Quotes count only when they open a cell; inside such a cell a doubled quote
  // stands for one.
  const Case cases[] = {
      {"a", {{"a"}}},
      {"", {{""}}},
      {"a\tb\nc", {{"a", "b"}, {"c"}}},
      {"a\r\nb", {{"a"}, {"b"}}},
      {"\"x\"\"y\"\t\"two\nlines\"", {{"x\"y", "two\nlines"}}},
      {"in\"side", {{"in\"side"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextApps::sheetCells(c.text), c.rows);
  }
  EXPECT_EQ(TextApps::cellName(0, 0), "A1");
  EXPECT_EQ(TextApps::cellName(9, 5), "F10");
  // Column 25 is Z, so 26 goes on with two letters.
  EXPECT_EQ(TextApps::cellName(0, 26), "AA1");
}

}  // namespace
}  // namespace tavilune::platform::sim
