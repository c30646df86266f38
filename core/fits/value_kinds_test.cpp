// Tests of reading a text as value kinds, over real-looking values of the
// locales the rules know, and of the kinds' stored names.
#include "core/fits/value_kinds.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

using K = ValueKind;

// Runs each row through the three readers and compares whole lists, so the order of the kinds
// counts as much as their presence. "0612345678" has to put Phone before Number, while "1234567"
// has to put Number before Phone.
TEST(ValueKinds, ReadsRealLookingValues) {
  struct Case {
    // A C string ends at its first NUL, so a text with a NUL inside would be cut short here.
    const char* text;
    // Likeliest kind first, and never empty, because the loop below takes front() of it.
    std::vector<ValueKind> expected;
  };
  // Neighbouring rows often differ in one trait, which pins where a rule stops. "SW1A 1AA" is a
  // postal code but its lower-case form is plain text, and "1 234 567" may be a phone number until
  // ",89" follows it. "2024-13-01" has no valid month, so it must not read as a date and falls to
  // Phone.
  const Case cases[] = {
      // Empty and blank texts.
      {"", {K::Text}},
      {" \t\u00a0 ", {K::Text}},
      // Mail addresses.
      {"  anna.berg@example.com ", {K::Email}},
      {"MailTo:anna@example.fr", {K::Email}},
      {"anna@localhost", {K::Text}},
      {"anna@.example.com", {K::Text}},
      {"anna@example.com.", {K::Text}},
      {"a@b.", {K::Text}},
      {"anna@x@example.com", {K::Text}},
      {"anna berg@example.com", {K::Text}},
      {"@example.com", {K::Text}},
      // Links.
      {"https://example.com/path?q=1", {K::Link}},
      {"HTTP://Example.org", {K::Link}},
      {"ftp://files.example.net", {K::Link}},
      {"www.example.co.uk", {K::Link}},
      {"www.", {K::Text}},
      {"https://", {K::Text}},
      {"https://-example.com", {K::Text}},
      {"www.example.", {K::Text}},
      {"https://example.com/a b", {K::Text}},
      // Dates in digits and with month names, English and French.
      {"2024-05-12", {K::Date}},
      {"12/05/2024", {K::Date}},
      {"05/12/24", {K::Date}},
      {"12.05.2024", {K::Date}},
      {"1er janvier 2024", {K::Date}},
      {"January 5th, 2024", {K::Date}},
      {"5 déc. 2024", {K::Date}},
      {"14 juillet 1789", {K::Date}},
      {"2024-13-01", {K::Phone}},
      // Amounts.
      {"12,50 €", {K::Amount}},
      {"€12.50", {K::Amount}},
      {"EUR 12", {K::Amount}},
      {"12EUR", {K::Amount}},
      {"12 CHF", {K::Amount}},
      {"1 234,50 FCFA", {K::Amount}},
      {"$1,234,567.89", {K::Amount}},
      {"usd 40", {K::Amount}},
      {"5 US$", {K::Text}},
      {"€", {K::Text}},
      // Phone numbers.
      {"+33 6 12 34 56 78", {K::Phone}},
      {"06 12 34 56 78", {K::Phone}},
      {"0612345678", {K::Phone, K::Number}},
      {"1234567", {K::Number, K::Phone}},
      {"1.234.567", {K::Number, K::Phone}},
      {"+1 (555) 123-4567", {K::Phone}},
      {"(+33) 6 12 34 56 78", {K::Phone}},
      {"555-123-4567", {K::Phone}},
      {"1+2", {K::Text}},
      {"++33 6 12 34 56 78", {K::Text}},
      {"+33 6 12 34 56 78 90 12 34", {K::Text}},
      // Numbers.
      {"42", {K::Number}},
      {"3,5", {K::Number}},
      {"12 %", {K::Number}},
      {"-7", {K::Number}},
      {"1 234 567,89", {K::Number}},
      {"1 234 567", {K::Number, K::Phone}},
      {"1'234", {K::Number}},
      // Postal codes.
      {"75001", {K::Number, K::PostalCode}},
      {"1012", {K::Number, K::PostalCode}},
      {"SW1A 1AA", {K::PostalCode}},
      {"K1A 0B6", {K::PostalCode}},
      {"1012 AB", {K::PostalCode}},
      {"12345-6789", {K::PostalCode}},
      {"sw1a 1aa", {K::Text}},
      // Street addresses.
      {"12 rue de la Gare\n75001 Paris", {K::Address}},
      {"7 Market Street", {K::Address}},
      {"Via Roma 10", {K::Address}},
      {"Hauptstraße 5", {K::Text}},
      {"5 Hauptstraße", {K::Text}},
      {"221B Baker St.", {K::Address}},
      {"rue de la Gare\nParis", {K::Text}},
      {"1 Main Street\nA\nB\nC\nD", {K::Text}},
      {"Rue de la Gare 5", {K::Text}},
      // Names of people and towns.
      {"Saint-Malo", {K::PersonName}},
      {"Le Havre", {K::PersonName}},
      {"Paris", {K::PersonName}},
      {"Anna Berg", {K::PersonName}},
      {"Émile Zola", {K::PersonName}},
      {"D’Artagnan", {K::PersonName}},
      {"NASA", {K::Text}},
      {"J.", {K::Text}},
      {"le havre", {K::Text}},
      {"One Two Three Four Five", {K::Text}},
      {"Meeting notes for Tuesday", {K::Text}},
      // Invalid UTF-8 reads as text and never breaks the rules.
      {"\xff\xfe", {K::Text}},
      {"12\xe2\x82", {K::Text}},
  };
  for (const Case& c : cases) {
    // Names the failing row. The checks below don't end the loop, so one run reports all the rows
    // that fail.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(value_kinds(c.text), c.expected);
    // Holds both list-returning functions to the same answer on every row, so a rule changed for
    // one must hold for the other.
    EXPECT_EQ(value_kinds_of(c.text), c.expected);
    EXPECT_EQ(value_kind(c.text), c.expected.front());
  }
}

// Checks both directions, since a name that is written but not read back would lose the kind. The
// names can't be derived from the enumerators: PersonName is stored as "name".
TEST(ValueKinds, NamesAreExactAndRoundTrip) {
  // Nothing here walks the enum, so a new kind is tested only once it has a row of its own.
  const std::pair<ValueKind, const char*> names[] = {
      {K::Text, "text"},      {K::Email, "email"},           {K::Phone, "phone"},
      {K::Link, "link"},      {K::Number, "number"},         {K::Amount, "amount"},
      {K::Date, "date"},      {K::PostalCode, "postalCode"}, {K::Address, "address"},
      {K::PersonName, "name"}};
  for (const auto& [kind, name] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(value_kind_name(kind), name);
    EXPECT_EQ(value_kind_named(name), kind);
  }
  // Near misses: wrong case, an enumerator's spelling in place of the stored name, nothing at all,
  // and a trailing space that must not be trimmed.
  for (const char* other : {"PostalCode", "postalcode", "Email", "personName", "", "text "}) {
    SCOPED_TRACE(other);
    // An unknown name gives no kind rather than Text, so a caller can tell it from a stored
    // "text".
    EXPECT_EQ(value_kind_named(other), std::nullopt);
  }
}

}  // namespace
}  // namespace tavilune::core
