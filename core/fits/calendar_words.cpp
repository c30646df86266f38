// Month names are matched after lower-casing, so "Déc." and "déc" are one word.
#include "core/fits/calendar_words.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/fits/fits_text.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

constexpr std::array<std::string_view, 28> kMonths{
    "january", "february",  "march",   "april",    "may",      "june",     "july",
    "august",  "september", "october", "november", "december", "janvier",  "février",
    "fevrier", "mars",      "avril",   "mai",      "juin",     "juillet",  "août",
    "aout",    "septembre", "octobre", "novembre", "décembre", "decembre", "sept"};

std::string_view without_trailing_dots(std::string_view word) {
  while (word.ends_with('.')) word.remove_suffix(1);
  return word;
}

}  // namespace

bool is_month(std::string_view word) {
  const std::string lower = lower_case(without_trailing_dots(word), IllFormedBytes::Replace);
  const size_t length = count_characters(lower);
  if (length < 3) return false;
  return std::any_of(kMonths.begin(), kMonths.end(), [&](std::string_view month) {
    return month == lower || (length == 3 && month.starts_with(lower));
  });
}

bool is_year(std::string_view text) {
  return text.size() == 4 && (text[0] == '1' || text[0] == '2') &&
         std::all_of(text.begin(), text.end(), [](char c) { return is_ascii_digit(c); });
}

bool small(std::string_view text, uint32_t maximum) {
  if (text.empty() || text.size() > 2) return false;
  uint32_t value = 0;
  for (char c : text) {
    if (!is_ascii_digit(c)) return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value >= 1 && value <= maximum;
}

}  // namespace tavilune::core
