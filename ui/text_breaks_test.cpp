#include <gtest/gtest.h>

#include "ui/fake_text_measurer.h"
#include "ui/layout.h"

namespace tavilune::ui {
namespace text_breaks_test {
namespace {

// A text's own line breaks give it its lines even when it is narrower than
// the room; a one-line text stays one line.
TEST(TextBreaks, OwnLineBreaksTakeTheirLines) {
  const FakeTextMeasurer m;
  const struct {
    const char* name;
    std::string text;
    std::optional<int> limit;
    double height;
  } cases[] = {
      {"three lines", "ab\ncd\nef", 6, 3 * 12.5},
      {"limited to two", "ab\ncd\nef", 2, 2 * 12.5},
      {"one line asked", "ab\ncd\nef", 1, 12.5},
      {"no breaks", "abcdef", 6, 12.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Node text = Text(TextRun(c.text, 10), c.limit).fixedSize(false, true).frame(200, std::nullopt, Alignment::topLeading());
    const LaidOut laid = layout(VStack({text}, 0, HAlign::Leading), {}, {200, 100}, m);
    EXPECT_DOUBLE_EQ(laid.children[0].frame.height, c.height);
  }
}

}  // namespace
}  // namespace text_breaks_test
}  // namespace tavilune::ui
