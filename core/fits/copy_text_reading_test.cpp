// Tests for a copy's text as the fitting rules read it.
#include "core/fits/copy_text_reading.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/copies.h"

namespace tavilune::core {
namespace {

TEST(CopyTextReading, ReadsTheBeginningOfAValidPlainText) {
  std::string long_text(kLongestValueBytes - 1, 'a');
  long_text += "\xC3\xA9 and more";  // an "é" across the cut
  const struct {
    const char* name;
    ClipboardEntry copy;
    std::optional<std::string> text;
    std::vector<ValueKind> kinds;
  } cases[] = {
      {"an e-mail address", testing::text_copy("a", "ada@example.com"), "ada@example.com",
       read_text("ada@example.com").kinds},
      {"longer than any value, cut before a character", testing::text_copy("a", long_text),
       std::string(kLongestValueBytes - 1, 'a'), {ValueKind::Text}},
      {"empty", testing::text_copy("a", ""), std::nullopt, {}},
      {"invalid UTF-8", testing::text_copy("a", "ada\xFF"), std::nullopt, {}},
      {"a file", testing::file_copy("a"), std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FitText> fit = fit_text(c.copy);
    ASSERT_EQ(fit.has_value(), c.text.has_value());
    if (!fit) continue;
    EXPECT_EQ(fit->text, *c.text);
    EXPECT_EQ(fit->reading.kinds, c.kinds);
  }
}

// A copy answers from the reading it carries only while it holds the very
// text that reading was made from.
TEST(CopyTextReading, ACopyAnswersFromItsKnownReadingOfTheSameTextOnly) {
  const ClipboardEntry address = testing::text_copy("a", "ada@example.com");
  ClipboardEntry carried = address;
  const std::string_view text = address.find(kUtf8PlainText)->text_view();
  carried.known_text_reading = std::make_shared<const KnownTextReading>(KnownTextReading{
      .text = text.data(), .size = text.size(), .reading = TextReading{.kinds = {ValueKind::Phone}}});
  EXPECT_EQ(fit_text(carried)->reading.kinds, std::vector<ValueKind>{ValueKind::Phone});
  EXPECT_EQ(fit_text(carried)->text, "ada@example.com");

  ClipboardEntry edited = testing::text_copy("a", "ada@example.com");
  edited.known_text_reading = carried.known_text_reading;
  EXPECT_EQ(fit_text(edited)->reading.kinds, read_text("ada@example.com").kinds);
  EXPECT_EQ(know_text_reading(address)->reading->kinds, read_text("ada@example.com").kinds);
}

}  // namespace
}  // namespace tavilune::core
