// Case properties come from ICU, so every rule reads one and the same Unicode
// Character Database.
#include "core/fits/fits_text.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace tavilune::core::fits_text {

// Turns UTF-8 into code points and answers questions about case, digits and blanks for the rules
// that classify text. The case tests settle ASCII by range and ask ICU only from 0x80 up.
std::u32string code_points(std::string_view text) {
  std::u32string points;
  points.reserve(text.size());
  for (size_t at = 0; at < text.size();) points.push_back(next_code_point(text, at));
  return points;
}

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return u_isUUppercase(static_cast<UChar32>(c));
}

bool is_lowercase(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z';
  return u_isULowercase(static_cast<UChar32>(c));
}

bool is_ascii_digit(char32_t c) {
  return c >= '0' && c <= '9';
}

bool is_blank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x202F;
}

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
  // This check has to come first: std::equal walks the whole prefix and would read past the end of
  // a shorter text.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    auto lower = [](char x) {
      return (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x;
    };
    return lower(a) == lower(b);
  });
}

}  // namespace tavilune::core::fits_text
