#include "ui/text_match.h"

#include <gtest/gtest.h>

namespace tavilune::ui {
namespace text_match_test {
namespace {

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
    EXPECT_EQ(matched(c.text, c.query), c.expected);
  }
  EXPECT_EQ(firstMatchIgnoringCaseAndMarks("banana", "a")->start, 1u);
}

}  // namespace
}  // namespace text_match_test
}  // namespace tavilune::ui
