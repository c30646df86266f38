// The kinds of a copy's text as a field may ask for them.
#include "app/Features/fits_bridge.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

using K = kit::FitKind;

TEST(FitsBridge, KeepsTheCoresKindsInTheirOrder) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<K> expected;
  };
  const Case cases[] = {
      {"mail", "ada@example.com", {K::Email}},
      {"link", "https://example.com/a", {K::Link}},
      {"person's name", "Ada Lovelace", {K::PersonName}},
      {"number that may be a phone", "1234567", {K::Number, K::Phone}},
      {"plain words", "a note to self", {K::Text}},
      {"empty", "", {K::Text}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitsBridge::kinds(c.text), c.expected);
  }
}

}  // namespace
}  // namespace tavilune::app
