// Fields are read by their words, in English and French: the label speaks
// first, then the placeholder's own form, then its words, then the identifier.
#include "core/fits/field_ask.h"

#include <algorithm>
#include <initializer_list>

#include "core/fits/fits_text.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

using Words = std::vector<std::string>;
using WordList = std::initializer_list<std::string_view>;

const WordList kLinkWords = {"url",     "link",     "lien",     "site",     "github",
                             "website", "homepage", "linkedin", "portfolio"};
const WordList kPhoneWords = {"phone",  "telephone", "téléphone", "tel",      "tél",
                              "mobile", "cell",      "cellphone", "portable", "whatsapp"};
const WordList kPostalWords = {"zip", "postal", "postcode", "plz"};
const WordList kTownWords = {"city", "town", "ville", "locality", "commune"};
const WordList kAddressWords = {"address", "adresse", "street", "addr", "rue"};
const WordList kDateWords = {"date", "birthday", "birthdate", "dob", "born", "deadline"};
const WordList kAmountWords = {"amount",  "price", "total", "cost",  "salary",
                               "montant", "prix",  "fee",   "budget"};
const WordList kNameFieldWords = {"name",    "nom",    "fname",  "lname",
                                  "surname", "prénom", "prenom", "forename"};
const WordList kNotAPersonWords = {
    "company",  "organization", "organisation", "business", "user",    "username", "file", "job",
    "project",  "account",      "bank",         "domain",   "display", "product",  "team", "school",
    "employer", "host",         "server",       "event",    "street",  "city"};
const WordList kFirstNameWords = {"first", "given", "fname", "prénom", "prenom", "forename"};
const WordList kLastNameWords = {"last", "family", "lname", "surname"};
const WordList kOtherNameWords = {"middle", "maiden", "nick", "nickname"};
const WordList kCountWords = {"quantity", "qty", "age", "count"};
const WordList kSecretWords = {
    "pin",   "cvv",   "cvc",    "otp",     "bic",      "ssn",      "iban",       "card",
    "swift", "token", "secret", "captcha", "password", "passcode", "passphrase", "motdepasse"};

bool has(const Words& words, WordList list) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
  });
}

bool has_pair(const Words& words, std::string_view a, std::string_view b) {
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == a && words[i + 1] == b) return true;
  }
  return false;
}

bool is_one_word(const Words& words, std::string_view word) {
  return words.size() == 1 && words.front() == word;
}

Words joined(std::initializer_list<const Words*> lists) {
  Words all;
  for (const Words* list : lists) all.insert(all.end(), list->begin(), list->end());
  return all;
}

// What a list of words says: a kind (with a part for names) or a town.
struct Said {
  Said() = default;
  Said(ValueKind asked, std::optional<NamePart> name_part = std::nullopt)
      : kind(asked), part(name_part) {}
  static Said town() {
    Said said;
    said.is_town = true;
    return said;
  }
  bool says_something() const { return kind.has_value() || is_town; }

  std::optional<ValueKind> kind;
  std::optional<NamePart> part;
  bool is_town = false;
};

Said name_rules(const Words& words) {
  if (has(words, kFirstNameWords)) return {ValueKind::PersonName, NamePart::First};
  if (has(words, kLastNameWords)) return {ValueKind::PersonName, NamePart::Last};
  if (has(words, kOtherNameWords)) return {};
  if (is_one_word(words, "nom")) return {ValueKind::PersonName, NamePart::Last};
  return {ValueKind::PersonName, NamePart::Whole};
}

Said asks_of(const Words& words) {
  if (words.empty()) return {};
  if (has(words, {"email", "courriel"})) return {ValueKind::Email};
  if (words.size() == 1) {
    if (words.front() == "mail") return {ValueKind::Email};
    if (has(words, kLinkWords)) return {ValueKind::Link};
  } else {
    if (has_pair(words, "e", "mail")) return {ValueKind::Email};
    if (has(words, kLinkWords) || has_pair(words, "web", "address") ||
        has_pair(words, "web", "page")) {
      return {ValueKind::Link};
    }
  }
  if (has(words, kPhoneWords)) return {ValueKind::Phone};
  if (has(words, kPostalWords) || has_pair(words, "post", "code")) return {ValueKind::PostalCode};
  if (has(words, kTownWords)) return Said::town();
  if (has(words, kAddressWords) && !has(words, {"ip", "mac"})) return {ValueKind::Address};
  if (has(words, kDateWords)) return {ValueKind::Date};
  if (has(words, kAmountWords)) return {ValueKind::Amount};
  if (has(words, kNameFieldWords) && !has(words, kNotAPersonWords)) return name_rules(words);
  if (has(words, kCountWords) || is_one_word(words, "number")) return {ValueKind::Number};
  return {};
}

// A placeholder that shows the value's own form: "name@example.com",
// "https://…", "dd/mm/yyyy".
Said placeholder_form(std::string_view placeholder) {
  const std::string_view shown = trim_white_space(placeholder);
  if (shown.find('@') != std::string_view::npos) return {ValueKind::Email};
  const std::string lower = lower_case(shown, IllFormedBytes::Replace);
  if (lower.starts_with("http") || lower.starts_with("www.")) return {ValueKind::Link};
  size_t separators = 0;
  bool has_letter = false;
  for (size_t at = 0; at < lower.size();) {
    const char32_t c = next_code_point(lower, at);
    if (c == '-' || c == '.' || c == '/') ++separators;
    if (is_alphabetic(c)) {
      if (c != 'a' && c != 'd' && c != 'j' && c != 'm' && c != 'y') return {};
      has_letter = true;
    }
  }
  if (separators == 2 && has_letter) return {ValueKind::Date};
  return {};
}

bool is_plain_number_example(std::string_view placeholder) {
  const std::string_view shown = trim_white_space(placeholder);
  return shown.size() >= 3 && shown.starts_with("0.") &&
         std::all_of(shown.begin() + 2, shown.end(), [](char c) { return is_ascii_digit(c); });
}

Shape shape_of(const Words& label_and_placeholder, std::string_view placeholder) {
  const Words& lp = label_and_placeholder;
  if (has(lp, {"only", "seulement", "uniquement"}) &&
      has(lp, {"digits", "numbers", "numeric", "chiffres"})) {
    return Shape::DigitsOnly;
  }
  if (has_pair(lp, "no", "spaces") || has_pair(lp, "sans", "espaces")) return Shape::DigitsOnly;
  if (is_plain_number_example(placeholder)) return Shape::PlainNumber;
  return Shape::AsCopied;
}

bool asks_secret(const Words& words) {
  return has(words, kSecretWords) || (has_pair(words, "mot", "de") && has(words, {"passe"}));
}

// An absent text reads like an empty one.
std::string_view text_of(const std::optional<std::string>& text) {
  return text ? std::string_view(*text) : std::string_view();
}

}  // namespace

std::vector<std::string> tokens(std::string_view text) {
  Words words;
  std::string word;
  char32_t previous = 0;
  auto end_word = [&] {
    if (!word.empty()) words.push_back(lower_case(word, IllFormedBytes::Replace));
    word.clear();
  };
  for (size_t at = 0; at < text.size();) {
    const size_t begin = at;
    const char32_t c = next_code_point(text, at);
    if (!is_letter_or_digit(c)) {
      end_word();
      previous = 0;
      continue;
    }
    if (is_uppercase(c) && previous != 0 && is_lowercase(previous)) end_word();
    word.append(text.substr(begin, at - begin));
    previous = c;
  }
  end_word();
  return words;
}

FieldAsk field_asks(const FieldSign& sign) {
  const std::string_view placeholder = text_of(sign.placeholder);
  const Words label = tokens(text_of(sign.label));
  const Words hint = tokens(placeholder);
  const Words identifier = tokens(text_of(sign.identifier));
  const Words label_and_hint = joined({&label, &hint});

  if (asks_secret(joined({&label, &hint, &identifier}))) return {.is_secret = true};

  FieldAsk ask{.shape = shape_of(label_and_hint, placeholder)};
  Said said = asks_of(label);
  if (!said.says_something()) said = placeholder_form(placeholder);
  if (!said.says_something()) said = asks_of(hint);
  if (!said.says_something()) said = asks_of(identifier);
  ask.kind = said.kind;
  ask.part = said.part;
  ask.is_town = said.is_town;
  return ask;
}

}  // namespace tavilune::core
