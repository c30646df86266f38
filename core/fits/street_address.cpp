// An address is found by where its house number and its street word stand among
// its tokens, not by a full grammar of addresses.
#include "core/fits/street_address.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/fits/fits_text.h"
#include "core/fits/name_words.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

// Decides whether a word is a street word and whether a whole text is an address. is_address
// bounds the text in characters and lines, splits it into tokens, and in one pass records the
// first house number, the first street word and the count of word-like tokens; the two positions
// and the count then decide. Entries in this table must be lower case and without a final dot,
// because is_street_word strips dots and lower-cases a word before comparing.
constexpr std::array<std::string_view, 34> kStreetWords{
    "street", "st",    "avenue", "ave",     "av",    "road",    "rd",    "boulevard", "blvd",
    "bd",     "lane",  "ln",     "drive",   "way",   "place",   "court", "square",    "rue",
    "chemin", "allée", "allee",  "impasse", "quai",  "route",   "cours", "strasse",   "straße",
    "calle",  "via",   "viale",  "piazza",  "plaza", "avenida", "rua"};

constexpr size_t kMaxAddressChars = 200;
constexpr size_t kMaxAddressLines = 4;
constexpr size_t kMaxHouseNumberChars = 6;

size_t line_count(std::string_view text) {
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (text.ends_with('\n')) --lines;  // a final empty line is not counted
  return lines;
}

bool is_token_cut(char32_t c) {
  return is_white_space(c) || c == ',' || c == ';';
}

}  // namespace

bool is_street_word(std::string_view word) {
  while (word.ends_with('.')) word.remove_suffix(1);
  const std::string lower = lower_case(word, IllFormedBytes::Replace);
  if (std::find(kStreetWords.begin(), kStreetWords.end(), lower) != kStreetWords.end()) {
    return true;
  }
  // Both endings are seven bytes long, since "ß" takes two in UTF-8. "Hauptstraße" matches by its
  // ending without being in the table.
  return lower.size() >= 7 && (lower.ends_with("strasse") || lower.ends_with("straße"));
}

bool is_address(std::string_view text) {
  if (count_characters(text) > kMaxAddressChars || line_count(text) > kMaxAddressLines)
    return false;
  const std::vector<std::string_view> tokens = split_pieces(text, is_token_cut);
  if (tokens.size() < 2) return false;

  std::optional<size_t> number;
  std::optional<size_t> street;
  size_t wordlike = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    // Only the first character must be a digit, so "12b" counts too. front() is valid because
    // split_pieces drops empty pieces.
    if (!number && is_ascii_digit(static_cast<unsigned char>(token.front())) &&
        count_characters(token) <= kMaxHouseNumberChars) {
      number = i;
    }
    if (!street && is_street_word(token)) street = i;
    if (is_letters_and_name_marks(token)) ++wordlike;
  }
  if (!number || !street || *number == *street) return false;
  const size_t apart = *number > *street ? *number - *street : *street - *number;
  // In "Via Roma 10" the street word is token 0 and the number token 2: two apart, with one of
  // them among the first two tokens, so it passes.
  if (apart > 2 || (*number > 1 && *street > 1)) return false;
  return wordlike >= 2;
}

}  // namespace tavilune::core
