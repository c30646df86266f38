/*
 * Pins down how kinds are named, cut, detected and titled. Detection runs against the simulated
 * platform detector, passed by pointer as in real use, and once with none at all. The table of
 * cases pairs near misses with accepted forms, so a loosened rule shows up as a changed kind.
 */
#include "kit/Interface/item_kind.h"

#include <gtest/gtest.h>

#include "platform/sim/data_detector.h"

namespace tavilune::kit {
namespace item_kind_test {
namespace {

TEST(ItemKind, RawValuesNamesAndCuts) {
  EXPECT_EQ(itemKindFromRaw("table"), ItemKind::table);
  EXPECT_EQ(itemKindFromRaw("Text"), std::nullopt);
  EXPECT_EQ(name(ItemKind::table), "Record");
  EXPECT_EQ(name(ItemKind::phone), "Phone number");
  // Going through every kind proves that no two share a raw word: the lookup returns the first
  // match, so a duplicate would come back as the wrong kind.
  for (ItemKind k : kAllItemKinds) {
    EXPECT_EQ(itemKindFromRaw(rawValue(k)), k);
    const bool middle = k == ItemKind::email || k == ItemKind::link || k == ItemKind::file || k == ItemKind::image;
    EXPECT_EQ(cut(k), middle ? MiddleTruncation::Mode::middle : MiddleTruncation::Mode::end);
  }
}

TEST(KindDetector, Kinds) {
  platform::sim::DataDetector detector;
  // Rows worth comparing: "ada@localhost" is text for want of a dot, while its mailto form becomes
  // e-mail through the detector's link. Core strings without a rule of their own, such as
  // "richtext" and "other", are judged by their preview.
  const struct {
    const char* core;
    const char* preview;
    ItemKind expected;
  } cases[] = {
      {"url", "mailto:ada@example.com", ItemKind::email},
      {"url", "https://example.com", ItemKind::link},
      {"file", "ada@example.com", ItemKind::file},
      {"image", "x", ItemKind::image},
      {"blank", "", ItemKind::blank},
      {"text", "  ada@example.com \n", ItemKind::email},
      {"text", "ada@localhost", ItemKind::text},
      {"text", "mailto:ada@localhost", ItemKind::email},
      {"text", "@example.com", ItemKind::text},
      {"text", "ada@.example.com", ItemKind::text},
      {"text", "ada@example.com.", ItemKind::text},
      {"text", "a@b@example.com", ItemKind::text},
      {"text", "ada smith@example.com", ItemKind::text},
      {"text", "(415) 555-0132", ItemKind::phone},
      {"text", "(415) 555-0132 after lunch", ItemKind::text},
      {"richtext", "https://example.com/page", ItemKind::link},
      {"text", "https://example.com/very/long\xE2\x80\xA6", ItemKind::text},
      {"other", "12 Baker Street", ItemKind::address},
      {"text", "mailto:ada@example.com", ItemKind::email},
      {"text", "hello there", ItemKind::text},
      {"text", "   ", ItemKind::text},
  };
  for (const auto& c : cases) EXPECT_EQ(KindDetector::kind(c.core, c.preview, &detector), c.expected) << c.preview;
}

TEST(KindDetector, ATextLongerThanAnyKindIsTextWithoutAsking) {
  platform::sim::DataDetector detector;
  const std::string link = "https://example.com/";
  // The link is 20 bytes, so 4076 letters fill it to exactly 4096, the longest text still
  // detected.
  const std::string longest = link + std::string(KindDetector::kLongestDetected - link.size(), 'a');
  EXPECT_EQ(KindDetector::kind("text", longest, &detector), ItemKind::link);
  // One more letter makes 4097 bytes. The spaces around it are trimmed first and play no part in
  // the result.
  EXPECT_EQ(KindDetector::kind("text", " " + longest + "a ", &detector), ItemKind::text);
}

TEST(KindDetector, WithoutADetectorOnlyEmailIsFound) {
  // The same link is found when a detector is present, so the missing pointer alone makes it text.
  EXPECT_EQ(KindDetector::kind("text", "https://example.com", nullptr), ItemKind::text);
  EXPECT_EQ(KindDetector::kind("text", "ada@example.com", nullptr), ItemKind::email);
}

TEST(KindDetector, Titles) {
  EXPECT_EQ(KindDetector::title("  (screenshot)  ", ItemKind::image), "Image");
  // The shortest bracketed text: nothing between the brackets means no space, so the name is used.
  EXPECT_EQ(KindDetector::title("()", ItemKind::text), "Text");
  EXPECT_EQ(KindDetector::title("(two words)", ItemKind::text), "(two words)");
  EXPECT_EQ(KindDetector::title("   ", ItemKind::blank), "Empty");
  EXPECT_EQ(KindDetector::title(" Ada \n", ItemKind::text), "Ada");
}

}  // namespace
}  // namespace item_kind_test
}  // namespace tavilune::kit
