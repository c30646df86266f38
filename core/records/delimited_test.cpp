// Tests for delimited cells, quoting and the tab-separated row text.
#include "core/records/delimited.h"

#include <gtest/gtest.h>

namespace tavilune::core::records {
namespace {

// The texts hold only "\n" line ends, as the reader does not split at "\r"; `normalized` has its
// own test below.
TEST(Delimited, ReadsCellsQuotesAndLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
    // Reaches unquoted cells only; spaces inside quotes are content and stay.
    bool trim;
    // A blank row is held back until a later row with content proves it is not trailing, so
    // "a\n\nb" keeps its middle row while "a,b\n\n\n" gives one. A quoted reading that fails
    // starts over at the opening quote as plain text, which is why those quotes stay in the cell.
    Rows rows;
  };
  const Case cases[] = {
      {"empty text has no rows", "", ',', true, {}},
      {"trailing blank lines vanish", "a,b\n\n\n", ',', true, {{"a", "b"}}},
      {"blank middle line stays", "a\n\nb", ',', true, {{"a"}, {""}, {"b"}}},
      {"separator at the end adds a cell", "a,", ',', true, {{"a", ""}}},
      {"trim on", " a , b ", ',', true, {{"a", "b"}}},
      {"trim off keeps spaces", " a \t b ", '\t', false, {{" a ", " b "}}},
      {"quoted cell keeps separator and quotes",
       "\"Lee, Ann\",31\n\"say \"\"hi\"\"\",2",
       ',',
       true,
       {{"Lee, Ann", "31"}, {"say \"hi\"", "2"}}},
      {"quoted cell holds a line end", "\"a\nb\",c", ',', true, {{"a\nb", "c"}}},
      {"quoted cell is never trimmed", "\" a \",b", ',', true, {{" a ", "b"}}},
      {"text after the closing quote reads unquoted", "\"a\"b,c", ',', true, {{"\"a\"b", "c"}}},
      {"no closing quote reads unquoted", "\"a,b", ',', true, {{"\"a", "b"}}},
      {"quote inside a cell is plain", "x\"y,z", ',', true, {{"x\"y", "z"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(delimited(c.text, c.separator, c.trim), c.rows);
  }
}

TEST(Delimited, NormalizesEveryLineEnd) {
  // "\r\n" counts as one line end, so the closing "\n\r\n" becomes two and not three.
  EXPECT_EQ(normalized("a\r\nb\rc\n\r\n"), "a\nb\nc\n\n");
}

TEST(RowText, QuotesOnlyCellsWithTabsOrLineEnds) {
  // The third cell has quotes but does not begin with one, so it is written plain. The line end in
  // the fourth forces quoting, and its inner quotes are then doubled.
  const Row cells = {"a", "b\tc", "say \"x\"", "l1\n\"l2\""};
  const std::string text = row_text(cells);
  EXPECT_EQ(text, "a\t\"b\tc\"\tsay \"x\"\t\"l1\n\"\"l2\"\"\"");
  EXPECT_EQ(delimited(text, '\t', false), Rows{cells});
}

// A cell beginning with a quote must be quoted, or "\"a\"" before a tab would read back as a. A
// lone quote becomes four: one opens, two stand for the quote itself, one closes.
TEST(RowText, EveryCellReadsBackAsItWas) {
  const struct {
    const char* name;
    Row cells;
    const char* text;  // none where only the round trip matters
  } cases[] = {
      {"quotes at either end", {"\"a\"", "b"}, "\"\"\"a\"\"\"\tb"},
      {"a quote at the start only", {"\"a", "b"}, "\"\"\"a\"\tb"},
      {"a quote at the end only", {"a\"", "b"}, "a\"\tb"},
      {"a quote inside", {"x\"y\"z"}, "x\"y\"z"},
      {"doubled quotes", {"\"\"", "say \"\"hi\"\""}, "\"\"\"\"\"\"\tsay \"\"hi\"\""},
      {"a quote alone", {"\"", "\""}, "\"\"\"\"\t\"\"\"\""},
      {"a quoted cell then a separator", {"\"a\"\tb"}, nullptr},
      {"a quote before a line end", {"\"a\"\nb", "c"}, nullptr},
      {"the last cell a quote", {"a", "b", "\""}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = row_text(c.cells);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    }
    // Trimming is off and the separator is a tab, to match what `row_text` writes.
    EXPECT_EQ(delimited(text, '\t', false), Rows{c.cells});
  }
}

}  // namespace
}  // namespace tavilune::core::records
