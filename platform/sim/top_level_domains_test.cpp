// Reading top-level domains out of a list in the public suffix list's format.
#include "platform/sim/top_level_domains.h"

#include <gtest/gtest.h>

namespace tavilune::platform::sim {
namespace {

TEST(TopLevelDomains, EveryRulesLastLabelCountsInAnyCaseAndEitherForm) {
  const auto domains = TopLevelDomains::fromList(
      "// ===BEGIN ICANN DOMAINS===\n"
      "com\n"
      "co.uk\n"
      "*.ck\n"
      "!www.ck\n"
      "\xD1\x80\xD1\x84\n"
      "museum   // a comment after the rule\r\n"
      "\n"
      "// org\n");
  // "uk" comes from a two-label rule and "ck" from a wildcard and an exception. The non-ASCII
  // label must match in both cases and in its "xn--" form.
  for (const char* label : {"com", "COM", "uk", "ck", "museum", "\xD1\x80\xD1\x84", "\xD0\xA0\xD0\xA4",
                            "xn--p1ai", "XN--P1AI"}) {
    EXPECT_TRUE(domains.contains(label)) << label;
  }
  // "org" stands only in a comment, "co" and "www" are never last labels, and a bare "*" is not
  // kept.
  for (const char* label : {"org", "co", "www", "coma", "", "*"}) EXPECT_FALSE(domains.contains(label)) << label;
}

TEST(TopLevelDomains, TheSystemListIsRead) {
  const auto& domains = TopLevelDomains::system();
  // Stops here when the list could not be read, as an empty set would let the "coma" check pass
  // for nothing.
  ASSERT_FALSE(domains.empty());
  EXPECT_TRUE(domains.contains("org"));
  EXPECT_TRUE(domains.contains("museum"));
  EXPECT_FALSE(domains.contains("coma"));
}

}  // namespace
}  // namespace tavilune::platform::sim
