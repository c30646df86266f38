// Numbers as the journal writes them: the shortest digits that read back to
// the same value, always in positional form with a digit after the point.
#include "kit/Diagnostics/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>

namespace tavilune::kit {
namespace {

TEST(DecimalText, ShortestDigitsThatReadBackInPositionalForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.25, "0.25"},     {2.0, "2.0"},           {-3.0, "-3.0"},
      {0.0, "0.0"},       {100000.0, "100000.0"}, {1e20, "100000000000000000000.0"},
      {0.0001, "0.0001"}, {1.5e-7, "0.00000015"}, {123456.5, "123456.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decimalText(c.value), c.text);
  }
  EXPECT_EQ(decimalText(0.1f), "0.1");
  EXPECT_EQ(decimalText(100000.0f), "100000.0");
}

TEST(DecimalText, ExtremeValuesReadBackExactly) {
  for (double value : {1.7976931348623157e308, 5e-324, -2.2250738585072014e-308}) {
    const std::string text = decimalText(value);
    ASSERT_NE(text.find('.'), std::string::npos) << text;
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
  }
}

}  // namespace
}  // namespace tavilune::kit
