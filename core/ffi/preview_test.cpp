#include "core/ffi/preview.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ffi/kind_names.h"

namespace tavilune::core {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(TruncatePreview, CutsAfterEightyCharactersCountingScalarValues) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"eighty ascii stays whole", repeat("a", 80), repeat("a", 80)},
      {"eighty-one ascii", repeat("a", 81), repeat("a", 80) + "\u2026"},
      {"two-byte letters count once", repeat("\u00e9", 100) + repeat("x", 300),
       repeat("\u00e9", 80) + "\u2026"},
      {"four-byte characters count once", repeat("\U0001F600", 81),
       repeat("\U0001F600", 80) + "\u2026"},
      {"mixed widths at the cut", repeat("a", 79) + "\u4e2d\u00e9",
       repeat("a", 79) + "\u4e2d\u2026"},
      {"line breaks are not touched here", "a\nb", "a\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(truncate_preview(c.text), c.expected);
  }
}

TEST(KindName, NamesEveryKindNumberAndSharesTheSensitiveName) {
  const char* expected[] = {"text",  "richtext",  "url",       "file",     "image",
                            "other", "sensitive", "sensitive", "sensitive"};
  for (std::uint8_t kind = 0; kind <= 8; ++kind) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(kind_name(kind), expected[kind]);
  }
}

}  // namespace
}  // namespace tavilune::core
