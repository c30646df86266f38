// Tests of writing a copy for a field: shapes, split names, joined addresses,
// and the strength with which a copy answers a field.
#include "core/fits/fit_value.h"

#include <gtest/gtest.h>

#include "core/fits/strength.h"

namespace tavilune::core {
namespace {

// An expected value is absent for three different reasons: AsCopied writes nothing, a shape can
// refuse the text, and a result equal to the input counts as no change. So "1,234" is absent
// because it can be read two ways, while "42" is absent because its plain form is "42" again.
TEST(FitValue, WritesTheShapeOrLeavesTheCopyUnchanged) {
  struct Case {
    const char* text;
    Shape shape;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"+1 (555) 123-4567", Shape::DigitsOnly, "+15551234567"},
      {"(+33) 6 12 34 56 78", Shape::DigitsOnly, "+33612345678"},
      {"1 (555) 123-4567", Shape::DigitsOnly, "15551234567"},
      {"06 12 34 56 78", Shape::DigitsOnly, "0612345678"},
      {" 0612345678 ", Shape::DigitsOnly, "0612345678"},  // trimmed, so no longer the same text
      {"0612345678", Shape::DigitsOnly, std::nullopt},    // already digits only
      {"1 234 567", Shape::DigitsOnly, "1234567"},
      {"75001", Shape::DigitsOnly, std::nullopt},
      {"12345-6789", Shape::DigitsOnly, "123456789"},
      {"SW1A 1AA", Shape::DigitsOnly, std::nullopt},  // letters would be lost
      {"1012 AB", Shape::DigitsOnly, std::nullopt},
      {"hello", Shape::DigitsOnly, std::nullopt},
      {"2024-05-12", Shape::DigitsOnly, std::nullopt},  // a date is none of phone, number, postal
      {"1 234,50 €", Shape::PlainNumber, "1234.50"},
      {"$1,234,567.89", Shape::PlainNumber, "1234567.89"},
      {"12,5", Shape::PlainNumber, "12.5"},
      {"\u221212,5", Shape::PlainNumber, "-12.5"},
      {"1 234", Shape::PlainNumber, "1234"},
      {"1,234", Shape::PlainNumber, std::nullopt},  // a thousand or a decimal
      {"42", Shape::PlainNumber, std::nullopt},
      {"abc", Shape::PlainNumber, std::nullopt},
      {"5 US$", Shape::PlainNumber, std::nullopt},
      {"+1 (555) 123-4567", Shape::AsCopied, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fit_value(c.text, c.shape), c.expected);
  }
}

// Only text that name_words breaks into exactly two words is split. Spaces and tabs around and
// between the words do not reach the parts, and a hyphen stays inside its word.
TEST(FitValue, SplitsTwoWordNamesOnly) {
  EXPECT_EQ(split_name("  Anna   Berg \t"), (NameSplit{.first = "Anna", .last = "Berg"}));
  EXPECT_EQ(split_name("Jean-Luc\tPicard"), (NameSplit{.first = "Jean-Luc", .last = "Picard"}));
  // One word, three words, lower-case words, a trailing number and empty text each give no split
  // at all rather than a partly filled one.
  for (const char* text : {"Anna", "Anna Maria Berg", "anna berg", "Anna Berg 2", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_name(text), std::nullopt);
  }
}

TEST(FitValue, JoinsStreetAndTown) {
  EXPECT_EQ(join_address("10 Main Street,", "  Springfield "), "10 Main Street, Springfield");
  // The street is trimmed before its commas go, and not again afterwards: " 12 rue de la Gare ,, "
  // becomes "12 rue de la Gare ,,", both commas are dropped, and the space in front of them stays
  // in the result.
  EXPECT_EQ(join_address(" 12 rue de la Gare ,, ", "Paris"), "12 rue de la Gare , Paris");
  // The separator is added whatever the parts hold, so two empty parts still give a comma and a
  // space.
  EXPECT_EQ(join_address("", ""), ", ");
}

// The ratings expected here are 0 for no fit, 1 for a weak fit and 2 for a strong one, the values
// that the pairing code tells apart.
TEST(Strength, MeasuresHowWellACopyAnswersAKind) {
  using K = ValueKind;
  struct Case {
    const char* text;
    // The part asked for changes the rating of the same text: "Paris" is strong as a first name
    // but weak as a whole name.
    std::optional<NamePart> part;
    std::optional<ValueKind> kind;
    uint8_t expected;
  };
  const Case cases[] = {
      {"Le Havre", NamePart::First, K::PersonName, 0},
      {"Paris", NamePart::First, K::PersonName, 2},
      {"Paris", NamePart::Whole, K::PersonName, 1},
      {" Anna Berg ", NamePart::Whole, K::PersonName, 2},
      {"Anna Berg", std::nullopt, K::PersonName, 2},
      {"NASA", NamePart::Whole, K::PersonName, 0},
      {"12,50 €", std::nullopt, K::Number, 1},
      {"42", std::nullopt, K::Amount, 1},
      {"42", std::nullopt, K::Number, 2},
      {"1234567", std::nullopt, K::Phone, 1},
      {"+33 6 12 34 56 78", std::nullopt, K::Phone, 2},
      {"75001", std::nullopt, K::PostalCode, 1},
      {"anna@example.com", std::nullopt, K::Link, 0},
      {"anna@example.com", std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(strength(c.text, c.part, c.kind), c.expected);
  }
}

}  // namespace
}  // namespace tavilune::core
