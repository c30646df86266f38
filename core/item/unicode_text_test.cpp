// Tests of trimming by the Unicode White_Space property.
#include "core/item/unicode_text.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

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
  EXPECT_TRUE(contains_white_space("a\xE2\x80\xA8z"));  // line separator
  EXPECT_FALSE(contains_white_space("a\xE2\x80\x8Bz"));
}

}  // namespace
}  // namespace tavilune::core
