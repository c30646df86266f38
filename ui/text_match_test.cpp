/*
 * Checks two searches that ignore case and diacritics, against fixed tables and against each
 * other. One gives a byte range, which is cut out of the shown text and compared with the expected
 * piece. The other folds text and query to strings and looks for a plain substring, and must agree
 * on whether there is a match.
 */
#include "ui/text_match.h"

#include <gtest/gtest.h>

namespace tavilune::ui {
namespace text_match_test {
namespace {

// No match stays nullopt, so a row can tell it from an empty match.
std::optional<std::string> matched(const std::string& text, const std::string& query) {
  const auto range = firstMatchIgnoringCaseAndMarks(text, query);
  if (!range) return std::nullopt;
  return text.substr(range->start, range->length);
}

TEST(TextMatch, FirstMatchIgnoresCaseAndDiacriticsAndMapsBackToTheShownText) {
  const struct {
    const char* name;
    std::string text, query;
    std::optional<std::string> expected;
  } cases[] = {
      {"accent in the text", "Café au lait", "cafe", "Café"},
      {"accent in the query", "cafe au lait", "CAFÉ", "cafe"},
      {"decomposed accent is taken with its letter", "Cafe\u0301 noir", "cafe", "Cafe\u0301"},
      {"sharp s reads as double s", "Große Straße", "strasse", "Straße"},
      {"double s finds the sharp s whole", "Straße", "ss", "ß"},
      {"only the first occurrence", "banana", "a", "a"},
      {"after earlier text", "le café", "CAFE", "café"},
      {"no match", "tea", "coffee", std::nullopt},
      {"empty query", "tea", "", std::nullopt},
      {"a lone mark is no query", "tea", "\u0301", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With "Straße" and "ss", ß folds to two entries that both span bytes 4 to 6, so the range is
    // start 4, length 2: the whole ß.
    EXPECT_EQ(matched(c.text, c.query), c.expected);
  }
  // The cut text reads "a" at any of the three places; only the offset shows the first was taken.
  EXPECT_EQ(firstMatchIgnoringCaseAndMarks("banana", "a")->start, 1u);
}

// The folded text is what a find index keeps: a folded query must be found in
// it exactly when the match above finds the query in the text.
TEST(TextMatch, FoldedTextFindsWhatTheMatchFinds) {
  const struct {
    const char* name;
    std::string text, query;
    std::string folded;
  } cases[] = {
      {"ASCII is lowered", "Hello World", "WORLD", "hello world"},
      {"accent in the text", "Café au lait", "cafe", "cafe au lait"},
      {"accent in the query", "cafe au lait", "CAFÉ", "cafe au lait"},
      {"decomposed accent", "Cafe\u0301 noir", "CAFE", "cafe noir"},
      {"sharp s reads as double s", "Große Straße", "STRASSE", "grosse strasse"},
      {"capital letters beyond ASCII", "ÉCOLE ΑΘΗΝΑ", "école αθηνα", "ecole αθηνα"},
      {"no match", "tea", "coffee", "tea"},
      {"ill-formed bytes read as U+FFFD", "a\xff b", "\xef\xbf\xbd", "a\ufffd b"},
      {"match across a mark", "re\u0301sume\u0301", "resume", "resume"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folded = foldedForMatching(c.text);
    EXPECT_EQ(folded, c.folded);
    const bool found = folded.find(foldedForMatching(c.query)) != std::string::npos;
    EXPECT_EQ(found, firstMatchIgnoringCaseAndMarks(c.text, c.query).has_value());
  }
  // A plain find of an empty string succeeds at 0 while the range match gives none, so a lone mark
  // is checked outside the table.
  EXPECT_EQ(foldedForMatching("\u0301"), "");
}

}  // namespace
}  // namespace text_match_test
}  // namespace tavilune::ui
