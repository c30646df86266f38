/*
 * Checks the Base64 codec from both sides: known texts, round trips over many lengths, and
 * malformed input that decoding must refuse as a whole. Lengths are chosen so that the wide loops,
 * where the processor has them, and the table code after them both run.
 */
#include "core/flow/base64.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace tavilune::core {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64Test, StandardVectorsEncodeWithPaddingAndDecodeBack) {
  struct Case {
    std::string_view bytes;
    std::string_view text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
      {"\xfb\xff", "+/8="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(base64::encode(bytes_of(c.bytes)), c.text);
    EXPECT_EQ(base64::encoded_size(c.bytes.size()), c.text.size());
    const auto decoded = base64::decode(c.text);
    // Ends the test here on a refusal, as the next line reads the optional's value.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes_of(c.bytes));
  }
}

TEST(Base64Test, RoundTripsEveryLengthThroughTheWideLoop) {
  // The wide encoder needs 28 readable bytes for a step, so lengths below 28 use the table code
  // alone; 79 bytes take three wide steps and leave 7.
  for (std::size_t n = 0; n < 80; ++n) {
    SCOPED_TRACE(n);
    std::vector<std::uint8_t> bytes(n);
    // 37 is odd, so these bytes don't repeat within 256 places and a misplaced one shows.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const std::string text = base64::encode(bytes);
    ASSERT_EQ(text.size(), 4 * ((n + 2) / 3));
    EXPECT_EQ(base64::decode(text), bytes);
  }
}

TEST(Base64Test, DecodeRefusesWhatIsNotStrictBase64) {
  const std::string_view refused[] = {
      "Zg",              // padding left out
      "Zm9vY",           // not a multiple of 4
      "Z===",            // three "=" in a group
      "====",            // four "="
      "Zg==Zm8=",        // "=" before the last group
      "Zg=a",            // "=" inside the last group
      "Zm9v\nYmFy",      // line break
      "Zm9v YmF",        // space
      "-_8A",            // URL-safe alphabet
      "Zm9v\xc3\xa9YQ",  // non-ASCII
      std::string_view("Zm\0v", 4),
  };
  for (std::string_view text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(base64::decode(text).has_value());
  }
}

TEST(Base64Test, DecodeRefusesABadCharacterAtAnyPlace) {
  // 60 bytes make 80 characters without padding: with AVX2, 64 go through the wide loop, 12
  // through the table loop and 4 through the last group.
  const std::string good = base64::encode(std::vector<std::uint8_t>(60, 0xA5));
  for (std::size_t i = 0; i < good.size() - 2; ++i) {
    SCOPED_TRACE(i);
    std::string text = good;
    text[i] = '*';
    EXPECT_FALSE(base64::decode(text).has_value());
  }
}

TEST(Base64Test, DecodeIgnoresUnusedLowBitsBeforeThePadding) {
  // "h" is 33, or 100001 in bits; only its top two bits belong to the byte, so "Zh==" gives the
  // same "f" as "Zg==".
  EXPECT_EQ(base64::decode("Zh=="), bytes_of("f"));
  EXPECT_EQ(base64::decode("Zm9="), bytes_of("fo"));
}

}  // namespace
}  // namespace tavilune::core
