#include "platform/sim/data_detector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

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

struct LinkCase {
  const char* text;
  std::optional<std::string> url;  // none: no link, nor anything else
  size_t location = 0, length = 0;  // UTF-16 units
};

void expectLinks(std::span<const LinkCase> cases) {
  const DataDetector d;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto m = d.firstMatch(c.text);
    ASSERT_EQ(m.has_value(), c.url.has_value());
    if (!m) continue;
    EXPECT_EQ(m->kind, Kind::link);
    EXPECT_EQ(m->url, c.url);
    EXPECT_EQ(m->location, c.location);
    EXPECT_EQ(m->length, c.length);
  }
}

TEST(DataDetector, FindsLinksAsAPersonsSystemDoes) {
  const LinkCase cases[] = {
      // A scheme leads nowhere without a host core takes.
      {"http://?", std::nullopt},
      {"http://#", std::nullopt},
      {"http://.example.com", std::nullopt},
      {"http://256.1.1.1", std::nullopt},
      {"see 999.1.1.1 here", std::nullopt},
      // A link starts and ends at a word's edge.
      {"example.coma", std::nullopt},
      {"_example.com", std::nullopt},
      {"example.com_x", std::nullopt},
      // Trailing punctuation and brackets it did not open belong to the sentence.
      {"http://example.com/a_b,", "http://example.com/a_b", 0, 22},
      {"(see http://example.com)", "http://example.com", 5, 18},
      {"see example.com.", "http://example.com", 4, 11},
      {"[example.com/a]!", "http://example.com/a", 1, 13},
      {"https://en.example.org/wiki/Tree_(graph)", "https://en.example.org/wiki/Tree_(graph)", 0, 40},
      {"go to 'example.org/x?y=1#z';", "http://example.org/x?y=1#z", 7, 19},
      // Top-level domains beyond a short list, in any case and any script.
      {"visit example.museum today", "http://example.museum", 6, 14},
      {"Example.COM/Path", "http://Example.COM/Path", 0, 16},
      {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84",
       "http://\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84", 0, 9},
      {"b\xC3\xBC" "cher.xn--p1ai", "http://b\xC3\xBC" "cher.xn--p1ai", 0, 15},
      {"notes.md", std::nullopt},
      // IP addresses, with a scheme or alone.
      {"http://192.168.0.1:8080/admin", "http://192.168.0.1:8080/admin", 0, 29},
      {"ping 10.0.0.1 now", "http://10.0.0.1", 5, 8},
      {"http://localhost:3000", "http://localhost:3000", 0, 21},
      {"localhost", std::nullopt},
      // E-mail addresses inside a text.
      {"write to ada@example.com today", "mailto:ada@example.com", 9, 15},
      {"ada.lovelace+notes@mail.example.org.", "mailto:ada.lovelace+notes@mail.example.org", 0, 35},
      {"ada@example.coma", std::nullopt},
      {"see ada@example.com or http://example.org", "mailto:ada@example.com", 4, 15},
      {"see http://example.org or ada@example.com", "http://example.org", 4, 18},
  };
  expectLinks(cases);
}

TEST(DataDetector, FindsTheLinkAPersonWouldClick) {
  const LinkCase cases[] = {
      // The scheme stays when what follows the host is the text's.
      {"**http://example.com**", "http://example.com", 2, 18},
      {"http://example.com*", "http://example.com", 0, 18},
      {"http://example.com&x=1", "http://example.com", 0, 18},
      {"http://example.com~", "http://example.com", 0, 18},
      {"**http://example.com/a**", "http://example.com/a", 2, 20},
      // Mail addresses after their scheme: header fields, any host core takes.
      {"mailto:ada@example.com?subject=Hi", "mailto:ada@example.com?subject=Hi", 0, 33},
      {"mailto:ada@example.com?subject=Hi.", "mailto:ada@example.com?subject=Hi", 0, 33},
      {"mailto:ada@localhost", "mailto:ada@localhost", 0, 20},
      {"ada@localhost", std::nullopt},
      {"ada@[192.168.0.1]", "mailto:ada@[192.168.0.1]", 0, 17},
      {"ada@[ok]", std::nullopt},
      // A closing bracket the link did not open ends it.
      {"[https](https://www.ibm.com)[mailto](mailto:ada@example.com)", "https://www.ibm.com", 8, 19},
      {"[a](https://example.com/a_(b))[c](https://example.org)", "https://example.com/a_(b)", 4, 25},
      // A link never ends inside a character: marks, joiners and symbols belong to it.
      {"http://example.com/a\u0301b", "http://example.com/a\u0301b", 0, 22},
      {"https://ml.example.org/\u0D38\u0D4D\u0D35\u0D3E\u0D17\u0D24\u0D02",
       "https://ml.example.org/\u0D38\u0D4D\u0D35\u0D3E\u0D17\u0D24\u0D02", 0, 30},
      {"\u0D38\u0D4D\u0D35\u0D3E\u0D17\u0D24\u0D02.com", "http://\u0D38\u0D4D\u0D35\u0D3E\u0D17\u0D24\u0D02.com", 0, 11},
      {"https://example.org/\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
       "https://example.org/\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", 0, 28},
      {"https://example.org/\U0001F469\u200D\U0001F4BB!", "https://example.org/\U0001F469\u200D\U0001F4BB", 0, 25},
      {"https://example.org/\U0001F44D\U0001F3FD", "https://example.org/\U0001F44D\U0001F3FD", 0, 24},
  };
  expectLinks(cases);
}

TEST(DataDetector, FindsStreetAddressesWithWhatFollowsThem) {
  DataDetector d;
  const struct {
    const char* text;
    size_t location = 0, length = 0;  // a length of 0: no address
  } cases[] = {
      {"12B Baker Street", 0, 16},
      {"meet at 221 Baker St. at noon", 8, 13},
      {"12 Court Street", 0, 15},
      {"1 Infinite Loop, Cupertino, CA 95014-2083.", 0, 41},
      {"9 Elm Road Springfield", 0, 22},
      {"40 Main Street, Springfield", 0, 27},
      {"1234567 Main Street", 0, 0},
      {"a12 Baker Street", 0, 0},
      {"12 Baker Streets", 0, 0},
      {"12 Baker Street!", 0, 0},
      {"12 One Two Three Four Five Street", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto m = d.firstMatch(c.text);
    if (c.length == 0) {
      EXPECT_TRUE(!m || m->kind != Kind::address);
      continue;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->kind, Kind::address);
    EXPECT_EQ(m->location, c.location);
    EXPECT_EQ(m->length, c.length);
  }
}

TEST(DataDetector, LongTextsWithoutWhiteSpaceAreScannedNotRecursedInto) {
  DataDetector d;
  const std::string run(30'000, 'a');
  const struct {
    const char* name;
    std::string text;
    std::optional<Kind> kind;
    size_t length = 0;
  } cases[] = {
      {"one word", run, std::nullopt},
      {"a scheme and a long path", "http://example.com/" + run, Kind::link, 19 + run.size()},
      {"a scheme and a long host", "http://" + run + ".com", std::nullopt},
      {"a long dotted run", [] {
         std::string dotted;
         for (int i = 0; i < 15'000; ++i) dotted += "a.";
         return dotted;
       }(), std::nullopt},
      {"many at signs", [] {
         std::string ats;
         for (int i = 0; i < 15'000; ++i) ats += "a@";
         return ats;
       }(), std::nullopt},
      {"many schemes", [] {
         std::string schemes;
         for (int i = 0; i < 4'000; ++i) schemes += "http://";
         return schemes;
       }(), std::nullopt},
      {"a house number and a long word", "1 " + run, std::nullopt},
      {"a house number, a long word and a street", "1 " + run + " Street", Kind::address, run.size() + 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = d.firstMatch(c.text);
    ASSERT_EQ(m.has_value(), c.kind.has_value());
    if (!m) continue;
    EXPECT_EQ(m->kind, *c.kind);
    EXPECT_EQ(m->location, 0u);
    EXPECT_EQ(m->length, c.length);
  }
}

// Whether a library whose file name holds `name` is mapped in this process.
bool mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

TEST(DataDetectorDeathTest, OpensThePhoneNumberMatcherOnTheFirstTextThatMayHoldANumber) {
  // A process of its own, started afresh: what the tests before mapped is
  // not in it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const DataDetector d;
        const bool atStart = mapped("libphonenumber") || mapped("libprotobuf");
        const bool withoutDigits = d.firstMatch("see www.example.org, 12 Baker Street").has_value() &&
                                   !mapped("libphonenumber");
        const auto number = d.firstMatch("call (415) 555-0132");
        const bool opened = number && number->kind == Kind::phoneNumber && mapped("libphonenumber");
        std::_Exit(!atStart && withoutDigits && opened ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DataDetector, WithoutItsPhoneNumberModuleFindsEverythingButPhoneNumbers) {
  const auto numbers = std::make_shared<const PhoneNumbers>("/nonexistent/tavilune_phone_numbers.so");
  const DataDetector d("US", numbers);
  EXPECT_FALSE(d.firstMatch("(415) 555-0132").has_value());
  const auto link = d.firstMatch("call (415) 555-0132 or see www.example.org");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->kind, Kind::link);
  ASSERT_TRUE(numbers->missing().has_value());
  EXPECT_NE(numbers->missing()->find("/nonexistent/tavilune_phone_numbers.so: not there"), std::string::npos)
      << *numbers->missing();
  EXPECT_FALSE(DataDetector().firstMatch("just words").has_value());
  EXPECT_EQ(PhoneNumbers().missing(), std::nullopt);
}

}  // namespace
}  // namespace tavilune::platform::sim
