// Key and chord names on an injected layout.
#include "app/Shortcuts/chord_names.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

// The keys these tests name, as the US layout types them.
std::optional<std::string> usKeys(int64_t keyCode, uint8_t) {
  // Any key besides these three gives nullopt, which leaves keyName to use a fixed name, as for 49
  // (Space), or a number, as for 60 ("Key 60").
  switch (keyCode) {
    case 0:
      return "a";
    case 3:
      return "f";
    case 9:
      return "v";
    default:
      return std::nullopt;
  }
}

TEST(ChordNames, ChordsReadAsGlyphsThenTheKey) {
  struct Case {
    const char* name;
    int64_t keyCode;
    int64_t modifiers;
    std::string text;
  };
  // The modifiers come in both stored forms. 0x3000 is compact shift 0x1000 plus compact command
  // 0x2000, and 0x1E0000 holds all four flag bits at once. The glyphs keep the order ⌃⌥⇧⌘ whatever
  // the form.
  const Case cases[] = {
      {"command V", 9, 0x100000, "⌘V"},
      {"compact shift command F", 3, 0x3000, "⇧⌘F"},
      {"option space", 49, 0x80000, "⌥Space"},
      {"all four in order", 0, 0x1E0000, "⌃⌥⇧⌘A"},
      {"no chord whatever the modifiers", -1, 0x100000, ""},
      {"escape", 53, 0x40000, "⌃⎋"},
      {"F1 alone", 122, 0, "F1"},
      {"negative modifiers read as none", 9, -1, "V"},
      {"keypad enter", 76, 0x100000, "⌘⌤"},
      {"help keeps its word", 114, 0x100000, "⌘Help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chordName(c.keyCode, c.modifiers, usKeys), c.text);
  }
}

TEST(ChordNames, KeysThatTypeNothingPrintableAreNumbered) {
  // The translator does return a string here, but 0x7F is the delete control character, so an
  // answer alone is not enough to name a key.
  const KeyTranslator controlChar = [](int64_t, uint8_t) { return std::string("\x7f"); };
  EXPECT_EQ(keyName(7, controlChar), "Key 7");
  EXPECT_EQ(keyName(60, usKeys), "Key 60");
  EXPECT_EQ(keyName(7, nullptr), "Key 7");
  const KeyTranslator german = [](int64_t, uint8_t) { return std::string("ü"); };
  EXPECT_EQ(keyName(33, german), "Ü");
  // Key 36 has a fixed glyph that wins over the translator, which would have answered "ü" for it.
  EXPECT_EQ(keyName(36, german), "↩");
  const KeyTranslator sharpS = [](int64_t, uint8_t) { return std::string("ß"); };
  EXPECT_EQ(keyName(27, sharpS), "SS") << "full case mapping";
  const KeyTranslator noBreakSpace = [](int64_t, uint8_t) { return std::string("\u00a0"); };
  EXPECT_EQ(keyName(27, noBreakSpace), "Key 27") << "a separator is nothing to show";
}

}  // namespace
}  // namespace tavilune::app
