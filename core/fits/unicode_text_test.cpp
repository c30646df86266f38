// Tests of the character-level reading of text: case mapping, trimming and
// ill-formed UTF-8.
#include "core/fits/unicode_text.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

TEST(UnicodeText, LowercasesEachCodePointByTheFullMapping) {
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
    EXPECT_EQ(lowercased(c.text), c.expected);
  }
}

TEST(UnicodeText, TrimsOnlyWhiteSpaceAndKeepsCodePointsWhole) {
  EXPECT_EQ(trim_white_space("\u2003\u00a0 Anna\u202f\n"), "Anna");
  EXPECT_EQ(trim_white_space(" \xe2\x80"), "\xe2\x80");  // a broken tail is not white space
  EXPECT_EQ(trim_white_space(" \t "), "");
  EXPECT_EQ(trim_end("5th", is_letter), "5");
  EXPECT_EQ(trim_end("1er", is_letter), "1");
  EXPECT_EQ(char_count("déc."), 4u);
}

}  // namespace
}  // namespace tavilune::core
