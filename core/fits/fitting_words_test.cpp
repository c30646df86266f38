// Tests of the word tests behind value kinds: months, years, small numbers,
// names, towns, street words and addresses.
#include <gtest/gtest.h>

#include "core/fits/calendar_words.h"
#include "core/fits/name_words.h"
#include "core/fits/street_address.h"

namespace tavilune::core {
namespace {

// Pins down the word-level tests with small tables of accepted and rejected texts: months, years
// and bounded numbers first, then names and towns, then street words and whole addresses. Each
// loop puts its current text in a SCOPED_TRACE, so a failure shows which entry broke.
TEST(FittingWords, MonthNamesPlausibleYearsAndTwoDigitNumbersUpToALimitAreRecognised) {
  for (const char* month : {"January", "DÉCEMBRE", "fév.", "jan", "déc.", "aoû", "Sep", "sept"}) {
    SCOPED_TRACE(month);
    EXPECT_TRUE(is_month(month));
  }
  // Near misses: "fév." is a month above while "févr." is not, and neither an empty text nor dots
  // alone count.
  for (const char* other : {"ja", "janu", "févr.", "ma.", "", "..."}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(is_month(other));
  }
  EXPECT_TRUE(is_year("1999"));
  EXPECT_TRUE(is_year("2024"));
  EXPECT_FALSE(is_year("3024"));
  EXPECT_FALSE(is_year("999"));
  // A leading zero is fine in "07", but a value of zero fails in either spelling, and "007" fails
  // on its three digits although 7 is within the limit.
  EXPECT_TRUE(small("07", 12));
  EXPECT_TRUE(small("31", 31));
  EXPECT_FALSE(small("32", 31));
  EXPECT_FALSE(small("00", 12));
  EXPECT_FALSE(small("0", 12));
  EXPECT_FALSE(small("007", 12));
}

TEST(FittingWords, CapitalisedWordsOnOneLineReadAsANameAndUpToThreeAsATown) {
  struct Case {
    const char* text;
    size_t words;  // 0: no name
    bool town;
  };
  const Case cases[] = {
      {"Anna Berg", 2, true},
      {"Anna  \t Berg", 2, true},
      {"Jean-Luc O'Neil", 2, true},
      {"Anna Maria Berg", 3, true},
      {"Anna Maria von Berg", 0, false},  // "von" is not capitalised
      {"Anna Maria Berg Lund", 4, false},
      {"Rue Royale", 2, false},  // a street word is no town
      {"Ängelholm", 1, true},
      {"NASA", 0, false},
      {"J.", 0, false},
      {"A", 0, false},
      {"anna", 0, false},
      {"Anna\nBerg", 0, false},
      {"R2D2", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto words = name_words(c.text);
    // An absent result compares as 0, so one column states both whether a text is a name and how
    // many words it has.
    EXPECT_EQ(words ? words->size() : 0u, c.words);
    EXPECT_EQ(is_town(c.text), c.town);
  }
  EXPECT_EQ(name_words("Le Havre"), (std::vector<std::string_view>{"Le", "Havre"}));
}

TEST(FittingWords, StreetWordsAreWholeWordsAndAnAddressNeedsAHouseNumberBesideAStreet) {
  for (const char* word : {"Street", "St.", "AVENUE", "Allée", "Hauptstraße", "Lindenstrasse"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(is_street_word(word));
  }
  for (const char* word : {"Streets", "Gare", "strasse-1"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(is_street_word(word));
  }
  struct Case {
    const char* text;
    bool address;
  };
  // "Via Roma 10" passes with the number two tokens after the street word, while "Rue de la Gare
  // 5" has them four apart. The last case has five lines, one over the limit; the final newline of
  // the Paris case adds no line.
  const Case cases[] = {
      {"12 rue de la Gare", true},
      {"7 Market Street", true},
      {"Via Roma 10", true},
      {"10, Downing Street; London", true},
      {"12 rue de la Gare\n75001 Paris\nFrance\n", true},
      {"Rue de la Gare 5", false},
      {"12 rue", false},               // one word-like token
      {"1234567 Main Street", false},  // no house number of at most six characters
      {"Market Street", false},
      {"12 rue de la Gare\nBât. B\n2e étage\n75001 Paris\nFrance", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_address(c.text), c.address);
  }
}

}  // namespace
}  // namespace tavilune::core
