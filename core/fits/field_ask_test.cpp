// Tests of reading what a form field asks for from its label, placeholder and
// identifier, in English and French.
#include "core/fits/field_ask.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

using K = ValueKind;

FieldSign label(std::string text) {
  return {.label = std::move(text)};
}

FieldAsk kind(ValueKind k, Shape shape = Shape::AsCopied) {
  return {.kind = k, .shape = shape};
}
FieldAsk name(NamePart part) {
  return {.kind = K::PersonName, .part = part};
}
FieldAsk shaped(Shape shape) {
  return {.shape = shape};
}
const FieldAsk kNothing{};
const FieldAsk kTown{.is_town = true};
const FieldAsk kSecret{.is_secret = true};

TEST(FieldAsks, ReadsLabelsPlaceholdersAndIdentifiers) {
  struct Case {
    const char* name;
    FieldSign sign;
    FieldAsk expected;
  };
  const Case cases[] = {
      {"nothing said", {}, kNothing},
      {"label speaks before placeholder",
       {.label = "Phone", .placeholder = "you@example.com"},
       kind(K::Phone)},
      {"placeholder form when label is silent",
       {.label = "Notes", .placeholder = "you@example.com"},
       kind(K::Email)},
      {"town stops the search", {.label = "City", .placeholder = "you@example.com"}, kTown},
      {"ville", label("Ville"), kTown},
      {"card number", {.label = "Card number", .placeholder = "1234 5678"}, kSecret},
      {"secret identifier", {.label = "Code", .identifier = "cvv"}, kSecret},
      {"mot de passe", label("Mot de passe"), kSecret},
      {"password identifier", {.identifier = "userPassword"}, kSecret},
      {"secret drops the shape", label("PIN, digits only"), kSecret},
      {"E-mail", label("E-mail"), kind(K::Email)},
      {"Mail", label("Mail"), kind(K::Email)},
      {"Courriel", label("Adresse courriel"), kind(K::Email)},
      {"Mail address", label("Mail address"), kind(K::Address)},
      {"Website", label("Website"), kind(K::Link)},
      {"Web page", label("Web page"), kind(K::Link)},
      {"Portfolio", label("Portfolio"), kind(K::Link)},
      {"Phone number", label("Phone number"), kind(K::Phone)},
      {"Téléphone portable", label("Téléphone portable"), kind(K::Phone)},
      {"Number", label("Number"), kind(K::Number)},
      {"Quantity", label("Quantity"), kind(K::Number)},
      {"Order number", label("Order number"), kNothing},
      {"Post code", label("Post code"), kind(K::PostalCode)},
      {"ZIP", label("ZIP"), kind(K::PostalCode)},
      {"postalCode", {.identifier = "postalCode"}, kind(K::PostalCode)},
      {"IP address", label("IP address"), kNothing},
      {"Street address", label("Street address"), kind(K::Address)},
      {"Street name", label("Street name"), kind(K::Address)},
      {"Date of birth", label("Date of birth"), kind(K::Date)},
      {"Prix", label("Prix"), kind(K::Amount)},
      {"Company name", label("Company name"), kNothing},
      {"Username", label("Username"), kNothing},
      {"Full name", label("Full name"), name(NamePart::Whole)},
      {"First name", label("First name"), name(NamePart::First)},
      {"Prénom", label("Prénom"), name(NamePart::First)},
      {"firstName", {.identifier = "firstName"}, name(NamePart::First)},
      {"Last name", label("Last name"), name(NamePart::Last)},
      {"Surname", label("Surname"), name(NamePart::Last)},
      {"Nom", label("Nom"), name(NamePart::Last)},
      {"Nom de famille", label("Nom de famille"), name(NamePart::Whole)},
      {"Middle name falls through to the identifier",
       {.label = "Middle name", .identifier = "phone"},
       kind(K::Phone)},
      {"dd/mm/yyyy", {.placeholder = " dd/mm/yyyy "}, kind(K::Date)},
      {"jj.mm.aaaa", {.placeholder = "jj.mm.aaaa"}, kind(K::Date)},
      {"one separator", {.placeholder = "dd/mm"}, kNothing},
      {"hours", {.placeholder = "mm/dd/yyyy hh:mm"}, kNothing},
      {"digits only in the placeholder", {.placeholder = "01/01/2000"}, kNothing},
      {"link placeholder", {.placeholder = "https://"}, kind(K::Link)},
      {"customerEmail", {.identifier = "customerEmail"}, kind(K::Email)},
      {"Digits only", label("Digits only"), shaped(Shape::DigitsOnly)},
      {"Numbers only, no spaces", label("Numbers only, no spaces"), shaped(Shape::DigitsOnly)},
      {"sans espaces",
       {.label = "Téléphone", .placeholder = "sans espaces"},
       kind(K::Phone, Shape::DigitsOnly)},
      {"0.00", {.label = "Amount", .placeholder = "0.00"}, kind(K::Amount, Shape::PlainNumber)},
      {"0,00", {.label = "Amount", .placeholder = "0,00"}, kind(K::Amount)},
      {"0.", {.placeholder = "0."}, kNothing},
      {"0.00 €", {.placeholder = "0.00 €"}, kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(field_asks(c.sign), c.expected);
  }
}

TEST(FieldAsks, CutsWordsAtCapitalsAfterSmallLetters) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"address2Line", {"address2line"}},
      {"ZIPCode", {"zipcode"}},
      {"zipCode", {"zip", "code"}},
      {"fName", {"f", "name"}},
      {"Prénom (obligatoire)", {"prénom", "obligatoire"}},
      {"e-mail_address", {"e", "mail", "address"}},
      {"  ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(tokens(c.text), c.words);
  }
}

}  // namespace
}  // namespace tavilune::core
