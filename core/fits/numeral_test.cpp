// Tests of reading numbers and the number part of amounts.
#include "core/fits/numeral.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

// Checks numeral against a table of groupings and amount_number against a table of signs and
// codes. Two builders keep the expected values short: one leaves the fraction absent, the other
// never sets the sign, so the negative decimal is written out in the table. Whole Numeral values
// are compared, which covers digits, sign, fraction and ambiguity at once.
Numeral whole(std::string digits, bool negative = false) {
  return {.whole = std::move(digits), .fraction = std::nullopt, .negative = negative};
}
Numeral decimal(std::string digits, std::string fraction, bool ambiguous = false) {
  return {.whole = std::move(digits), .fraction = std::move(fraction), .ambiguous = ambiguous};
}

TEST(Numeral, ReadsGroupingsOfSeveralLocales) {
  struct Case {
    const char* text;
    std::optional<Numeral> expected;
  };
  // Among the refused texts, "1,23,456.7" has a middle group of two digits, "1,234.567,8" has
  // unlike separators before the last one, and "1 234'5" ends with an apostrophe, which cannot be
  // a decimal separator.
  const Case cases[] = {
      {"42", whole("42")},
      {"+42", whole("42")},
      {"-42", whole("42", true)},
      {"\u22121.5", Numeral{.whole = "1", .fraction = "5", .negative = true}},
      {"1,234", decimal("1", "234", true)},
      {"1.234", decimal("1", "234", true)},
      {"0,123", decimal("0", "123")},
      {"1234,567", decimal("1234", "567")},
      {"12,5", decimal("12", "5")},
      {"1,234,567.89", decimal("1234567", "89")},
      {"1.234.567,89", decimal("1234567", "89")},
      {"1 234,50", decimal("1234", "50")},
      {"1\u202f234\u202f567,8", decimal("1234567", "8")},
      {"1 234 567", whole("1234567")},
      {"1'234", whole("1234")},
      {"1'234'567.5", decimal("1234567", "5")},
      {"1.234.567", whole("1234567")},
      {"0 123", std::nullopt},
      {"1234 567", std::nullopt},
      {"1,23,456.7", std::nullopt},
      {"1,234.567,8", std::nullopt},
      {"1 234'5", std::nullopt},
      {"1..5", std::nullopt},
      {"1.", std::nullopt},
      {".5", std::nullopt},
      {"12a", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numeral(c.text), c.expected);
  }
}

TEST(AmountNumber, TheFirstSignOrCodeFoundDecides) {
  struct Case {
    const char* text;
    std::optional<std::string_view> expected;
  };
  // "₹ 1,00,000" still gives a number part, although numeral would refuse its two-digit middle
  // group: only the cutting is tested here. "EURO 12" and "12 SEKS" fail because a letter touches
  // the code.
  const Case cases[] = {
      {"12,50 €", "12,50"},
      {"€ 12.50", "12.50"},
      {"£3", "3"},
      {"₹ 1,00,000", "1,00,000"},
      {"EUR\u00a012", "12"},
      {"12eur", "12"},
      {"CHF 1'234.50", "1'234.50"},
      {"1 234,50 FCFA", "1 234,50"},
      {"1 234 F CFA", "1 234 F"},  // "CFA" comes before "F CFA"
      {"5 US$", "5 US"},           // "$" comes before "US$"
      {"EURO 12", std::nullopt},
      {"12 SEKS", std::nullopt},
      {"EUR", std::nullopt},
      {"€", std::nullopt},
      {"42", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(amount_number(c.text), c.expected);
  }
}

}  // namespace
}  // namespace tavilune::core
