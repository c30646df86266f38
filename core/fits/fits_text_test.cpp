// Tests of the fitting rules' text helpers: case mapping, blanks, trimming,
// splitting and ill-formed UTF-8.
#include "core/fits/fits_text.h"

#include <gtest/gtest.h>

namespace tavilune::core::fits_text {
namespace {

TEST(FitsText, LowercasesEachCodePointByTheFullMapping) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Prénom", "prénom"},
      {"TÉLÉPHONE", "téléphone"},
      {"STRASSE", "strasse"},
      {"\u0130", "i\u0307"},  // one character becomes two
      {"ΟΔΟΣ", "οδοσ"},       // no final-sigma context rule
      {"\xff"
       "A",
       "\xef\xbf\xbd"
       "a"},  // ill-formed bytes read as U+FFFD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lower_case(c.text, IllFormedBytes::Replace), c.expected);
  }
}

TEST(FitsText, TrimsBlanksAndKeepsCodePointsWhole) {
  EXPECT_EQ(trim("\u00a0 12,50\u202f\t", is_blank), "12,50");
  EXPECT_EQ(trim(" \xe2\x80", is_blank), "\xe2\x80");  // a broken tail is no blank
  EXPECT_EQ(trim(" \t ", is_blank), "");
  EXPECT_EQ(trim_end("5th", [](char32_t c) { return c >= 'a' && c <= 'z'; }), "5");
  EXPECT_EQ(split_pieces(" 1er,  janvier 2024", [](char32_t c) { return is_blank(c) || c == ','; }),
            (std::vector<std::string_view>{"1er", "janvier", "2024"}));
}

}  // namespace
}  // namespace tavilune::core::fits_text
