// What a few lines can show of a text: the rest goes, cut at a character,
// and a word without break chances wraps as it did whole.
#include "ui/text_within_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/pango_text_measurer.h"

namespace tavilune::ui {
namespace {

TEST(WithinLines, KeepsWhatTheLinesCanShowAndCutsAtACharacter) {
  const std::string word(1'000'000, 'W');
  // 13-point runs in 100 points: at most 154 characters a line.
  const std::size_t twoLines = 154 * 3 + 1;
  const std::string accented = "\xC3\xA9";  // two bytes, one character
  std::string accents;
  for (int i = 0; i < 2000; ++i) accents += accented;
  struct Case {
    const char* name;
    AttributedText text;
    std::size_t characters;  // kept, across the runs
  };
  const Case cases[] = {
      {"a short text stays whole", TextRun{"com.example.mail", 13}, 16},
      {"one long word", TextRun{word, 13}, twoLines},
      {"never inside a character", TextRun{accents, 13}, twoLines},
      {"a later run is left out", AttributedText({TextRun{std::string(400, 'a'), 13}, TextRun{word, 13},
                                                  TextRun{"gone", 13}}),
       twoLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AttributedText cut = withinLines(c.text, 100, 2);
    std::size_t characters = 0;
    for (const TextRun& run : cut.runs) {
      EXPECT_TRUE(run.text.empty() || (static_cast<unsigned char>(run.text.back()) & 0xC0) != 0xC0);
      for (const unsigned char b : run.text) characters += (b & 0xC0) != 0x80 ? 1 : 0;
    }
    EXPECT_EQ(characters, c.characters);
    for (std::size_t i = 0; i < cut.runs.size(); ++i)
      EXPECT_EQ(c.text.runs[i].text.compare(0, cut.runs[i].text.size(), cut.runs[i].text), 0);
  }
}

// The measurer's wrap of a megabyte without a break: as that of a few
// thousand characters, where wrapping it whole took minutes.
TEST(WithinLines, AWordOfAMegabyteWrapsAsAShortOneDoes) {
  const PangoTextMeasurer measurer;
  const WrappedText huge = measurer.wrap(TextRun{std::string(1'000'000, 'W'), 13}, 200, 2);
  const WrappedText some = measurer.wrap(TextRun{std::string(4'000, 'W'), 13}, 200, 2);
  ASSERT_EQ(huge.lines.size(), 2u);
  ASSERT_EQ(some.lines.size(), 2u);
  EXPECT_EQ(huge.lines[0].text, some.lines[0].text);
  EXPECT_DOUBLE_EQ(huge.lines[1].width, some.lines[1].width);
  EXPECT_DOUBLE_EQ(huge.height, some.height);
}

}  // namespace
}  // namespace tavilune::ui
