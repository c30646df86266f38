// Tests of strict and lenient text decoding.
#include "core/item/text_decoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavilune::core {
namespace {

// Feeds hand-written byte sequences to the decoders and compares the exact UTF-8 that comes out.
// One table drives both the lenient decoder and the validity check. The UTF-16 cases cover both
// byte orders and expect an empty optional for each refusal.
const std::string kFffd = "\xEF\xBF\xBD";

// E2 82 begins a three-byte character, so the pair is one subpart; 80 cannot follow F0, so F0 80
// 80 makes three. The long rows aim at the block-skipping loops: after 63 letters, C3 falls in the
// first 64-byte block and A9 in the next.
TEST(TextDecodingTest, LenientUtf8ReplacesEachMaximalSubpartOnce) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  } cases[] = {
      {"valid text stays", "a\xC3\xA9z", "a\xC3\xA9z"},
      {"stray byte",
       "a\xFF"
       "b",
       "a" + kFffd + "b"},
      {"truncated sequence is one subpart", "a\xE2\x82", "a" + kFffd},
      {"overlong lead stands alone", "\xF0\x80\x80", kFffd + kFffd + kFffd},
      {"surrogate code point", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"truncated before ascii", "\xE2\x82z", kFffd + "z"},
      {"stray byte after a long ascii run", "abcdefghijklmnop\xFFq",
       "abcdefghijklmnop" + kFffd + "q"},
      {"sequence across eight-byte blocks", "abcdefg\xC3\xA9hijklmnop", "abcdefg\xC3\xA9hijklmnop"},
      {"truncated after a long ascii run", "abcdefghijklmnopq\xE2\x82",
       "abcdefghijklmnopq" + kFffd},
      {"stray byte past two 64-byte blocks", std::string(130, 'a') + "\xFF", std::string(130, 'a') + kFffd},
      {"sequence across 64-byte blocks", std::string(63, 'a') + "\xC3\xA9" + std::string(70, 'b'),
       std::string(63, 'a') + "\xC3\xA9" + std::string(70, 'b')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lossy_utf8(std::string_view(c.input)), c.expected);
    // Lenient decoding changes a text exactly when it is ill-formed, so each row also says whether
    // its input is valid.
    EXPECT_EQ(is_valid_utf8(c.input), c.input == c.expected);
  }
}

TEST(TextDecodingTest, Utf16RefusesUnpairedSurrogatesAndIgnoresALastOddByte) {
  // Units D83D DE00 combine to U+1F600; five bytes make 5 / 2 = 2 units, so the final 0x41 is
  // never read.
  const std::vector<std::uint8_t> pair_le = {0x3D, 0xD8, 0x00, 0xDE, 0x41};
  EXPECT_EQ(strict_utf16(pair_le, false), std::optional<std::string>("\xF0\x9F\x98\x80"));
  // The lead D83D is followed by 0041, which is no trail surrogate.
  const std::vector<std::uint8_t> lone_lead = {0x3D, 0xD8, 0x41, 0x00};
  EXPECT_EQ(strict_utf16(lone_lead, false), std::nullopt);
  const std::vector<std::uint8_t> lone_trail = {0xDE, 0x00};
  EXPECT_EQ(strict_utf16(lone_trail, true), std::nullopt);
  const std::vector<std::uint8_t> big = {0x00, 0x68, 0x00, 0x69};
  EXPECT_EQ(strict_utf16(big, true), std::optional<std::string>("hi"));
}

}  // namespace
}  // namespace tavilune::core
