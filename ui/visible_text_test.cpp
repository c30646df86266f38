// Outside text as it is spoken and printed: each kind of control and bidi
// mark, and what stays as it is.
#include "ui/visible_text.h"

#include <gtest/gtest.h>

namespace tavilune::ui {
namespace {

// Runs each row through `visibleText` and compares whole strings byte for byte, so a mark dropped,
// kept or replaced wrongly fails its row.
TEST(VisibleText, ControlsAndUnpairedBidiMarksNeverReachTheReader) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    // A std::string with its own length: the NUL row's `s` literal keeps the byte after the zero,
    // where a plain literal would end at "a". A literal is split after \x7F and \xFF since a hex
    // escape would take the following b as a digit.
    std::string text;
    // ESC, 0x1B, is expected as 0x2400 + 0x1B = U+241B; \r\n gives two spaces, one for each
    // character.
    std::string said;
  } cases[] = {
      {"plain text stays", "Ada Lovelace", "Ada Lovelace"},
      {"letters beyond ASCII stay", "caf\u00E9 \u05E9\u05DC\u05D5\u05DD \U0001F600", "caf\u00E9 \u05E9\u05DC\u05D5\u05DD \U0001F600"},
      {"a joiner inside an emoji stays", "\U0001F469\u200D\U0001F4BB", "\U0001F469\u200D\U0001F4BB"},
      {"NUL", "a\0b"s, "a\u2400b"},
      {"BEL", "a\ab", "a\u2407b"},
      {"an escape sequence cannot retitle or colour",
       "\x1B]0;pwned\a\x1B[31mRED\x1B[0m", "\u241B]0;pwned\u2407\u241B[31mRED\u241B[0m"},
      {"DEL", "a\x7F" "b", "a\u2421b"},
      {"tabs and line ends keep words apart on one line", "a\tb\nc\r\nd", "a b c  d"},
      {"a C1 control", "a\u0085b\u009B" "31m", "a\uFFFDb\uFFFD31m"},
      {"an ill-formed byte", "a\xFF" "b\x9B", "a\uFFFDb\uFFFD"},
      {"an override cannot turn a name round", "\u202Etxt.exe", "txt.exe"},
      {"embeddings and their closing mark go", "\u202Aa\u202Cb\u202Bc\u202D", "abc"},
      {"a balanced isolate stays", "x \u2067\u05D0\u05D1\u2069 y", "x \u2067\u05D0\u05D1\u2069 y"},
      {"an isolate left open goes", "\u2066a \u2068b\u2069", "a \u2068b\u2069"},
      {"a closing isolate without its opener goes", "a\u2069b", "ab"},
      {"marks with no reach stay", "a\u200Eb\u200Fc", "a\u200Eb\u200Fc"},
  };
  for (const auto& c : cases) {
    // A failed EXPECT lets the loop go on, so the trace tells which row it came from.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(visibleText(c.text), c.said);
    // What was made visible is visible already.
    EXPECT_EQ(visibleText(c.said), c.said);
  }
}

}  // namespace
}  // namespace tavilune::ui
