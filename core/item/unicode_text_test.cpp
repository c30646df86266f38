// Tests of code-point reading, trimming by the Unicode White_Space property
// and lower-casing.
#include "core/item/unicode_text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

namespace tavilune::core {
namespace {

// ASCII is answered without the property table: it must answer as the table does.
TEST(UnicodeTextTest, WhiteSpaceAgreesWithTheUnicodePropertyForEveryAsciiAndSomeOthers) {
  // Both sides of the property are asked: U+00E9 and U+200B are not white space, the other six
  // beyond ASCII are.
  std::vector<char32_t> asked;
  for (char32_t c = 0; c < 0x80; ++c) asked.push_back(c);
  for (char32_t c : {U'\u0085', U'\u00A0', U'\u1680', U'\u2003', U'\u2028', U'\u3000', U'\u00E9', U'\u200B'}) {
    asked.push_back(c);
  }
  for (char32_t c : asked) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_EQ(is_white_space(c), u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0);
  }
}

TEST(UnicodeTextTest, TrimRemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"  a b  ", "a b"},
      {"\xE3\x80\x80x\xE3\x80\x80", "x"},                          // ideographic space
      {"\xC2\xA0x\xC2\xA0", "x"},                                  // no-break space is White_Space
      {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},  // zero-width space is not
      {"\xC3\xA9 ", "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim_white_space(c.text), c.trimmed);
  }
  // Beyond ASCII the answer comes from the decoded code point, not from single bytes.
  EXPECT_TRUE(contains_white_space("a\xE2\x80\xA8z"));  // line separator
  EXPECT_FALSE(contains_white_space("a\xE2\x80\x8Bz"));
}

// C0 can start no well-formed sequence, so C0 and AF are replaced separately, while E2 82 before
// 'z' is one cut-off character and is replaced once.
TEST(UnicodeTextTest, IllFormedSequencesReadAsOneReplacementPerMaximalSubpart) {
  struct Case {
    const char* name;
    std::string text;
    std::u32string code_points;
  } cases[] = {
      {"two-byte letter", "a\xC3\xA9", U"a\u00E9"},
      {"four-byte emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a real U+FFFD", "\xEF\xBF\xBD", U"\uFFFD"},
      {"truncated sequence is one", "\xE2\x82z", U"\uFFFDz"},
      {"overlong lead stands alone", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate code point", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"stray continuation",
       "\x80"
       "a",
       U"\uFFFDa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u32string read;
    // The call itself advances `at`, by at least one byte even on ill-formed input, so the loop
    // ends.
    for (std::size_t at = 0; at < c.text.size();) read.push_back(next_code_point(c.text, at));
    EXPECT_EQ(read, c.code_points);
    EXPECT_EQ(count_characters(c.text), c.code_points.size());
    // Reading backward from the end must give the same last code point as reading forward. No row
    // may be empty, since back() needs an element.
    EXPECT_EQ(code_point_before(c.text, c.text.size()), c.code_points.back());
  }
}

// The two modes may differ only on ill-formed bytes, so well-formed rows expect the same text
// twice. Valid letters beside bad bytes are still lowered: in E2 82 Z the 'Z' becomes 'z' in both
// modes.
TEST(UnicodeTextTest, LowerCasesEachCodePointAndReplacesOrKeepsIllFormedBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::string replaced;
    std::string kept;
  } cases[] = {
      {"ascii and accented", "PRÉNOM", "prénom", "prénom"},
      {"one character becomes two", "\u0130", "i\u0307", "i\u0307"},
      {"no final-sigma rule", "ΟΔΟΣ", "οδοσ", "οδοσ"},
      {"stray byte",
       "\xFF"
       "A",
       "\xEF\xBF\xBD"
       "a",
       "\xFF"
       "a"},
      {"truncated sequence", "\xE2\x82Z", "\xEF\xBF\xBDz", "\xE2\x82z"},
      {"surrogate code point", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\xED\xA0\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lower_case(c.text, IllFormedBytes::Replace), c.replaced);
    EXPECT_EQ(lower_case(c.text, IllFormedBytes::Keep), c.kept);
  }
}

TEST(UnicodeTextTest, TrimsTheEndOnlyAndNeverCutsAnIllFormedTail) {
  // The tab goes first, then U+2003; 'a' stops the walk, so the leading space is never reached.
  EXPECT_EQ(trim_end(" a\u2003\t", is_white_space), " a");
  // The cut-off E2 80 at the end stops the trim at once, which also protects the space before it.
  EXPECT_EQ(trim_end("a \xE2\x80", is_white_space), "a \xE2\x80");
  // E2 80 80 is already complete, so the last 80 belongs to nothing and reads as ill-formed. The
  // walk stops there, although the U+2000 before it is white space.
  EXPECT_EQ(trim_end("\xE2\x80\x80\x80", is_white_space),
            "\xE2\x80\x80\x80");  // U+2000 plus a stray byte
}

}  // namespace
}  // namespace tavilune::core
