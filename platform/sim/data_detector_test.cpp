#include "platform/sim/data_detector.h"

#include <gtest/gtest.h>

namespace tavilune::platform::sim {
namespace {

using Kind = DataDetectorMatch::Kind;

TEST(DataDetector, FindsTheFirstMatchWithItsKindAndRange) {
  DataDetector d;
  const struct {
    const char* text;
    std::optional<Kind> kind;
    size_t location, length;
    std::optional<std::string> url;
  } cases[] = {
      {"(415) 555-0132", Kind::phoneNumber, 0, 14, std::nullopt},
      {"call +44 20 7946 0958 today", Kind::phoneNumber, 5, 16, std::nullopt},
      {"https://example.com/a?b=1", Kind::link, 0, 25, "https://example.com/a?b=1"},
      {"see www.example.org", Kind::link, 4, 15, "http://www.example.org"},
      {"mailto:ada@example.com", Kind::link, 0, 22, "mailto:ada@example.com"},
      {"1600 Pennsylvania Avenue, Washington, DC 20500", Kind::address, 0, 46, std::nullopt},
      {"12 Baker Street", Kind::address, 0, 15, std::nullopt},
      {"just words", std::nullopt, 0, 0, std::nullopt},
      {"\xC3\xA9t\xC3\xA9 https://x.io", Kind::link, 4, 12, "https://x.io"},  // UTF-16 units
  };
  for (const auto& c : cases) {
    const auto m = d.firstMatch(c.text);
    ASSERT_EQ(m.has_value(), c.kind.has_value()) << c.text;
    if (!m) continue;
    EXPECT_EQ(m->kind, *c.kind) << c.text;
    EXPECT_EQ(m->location, c.location) << c.text;
    EXPECT_EQ(m->length, c.length) << c.text;
    EXPECT_EQ(m->url, c.url) << c.text;
  }
}

}  // namespace
}  // namespace tavilune::platform::sim
