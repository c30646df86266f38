// Unicode properties from ICU, and the small text tests built on them.
// Numeric means the number general categories (Nd, Nl, No).
#include "core/item/unicode_text.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tavilune::core {

bool is_white_space(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_alphabetic(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t c) {
  const auto category = u_charType(static_cast<UChar32>(c));
  return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER ||
         category == U_OTHER_NUMBER;
}

bool is_letter_or_digit(char32_t c) {
  return is_alphabetic(c) || is_numeric(c);
}

std::string_view trim_white_space(std::string_view text) {
  // Walks in from both ends only, so a long text costs no more than its margins.
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t start = 0;
  while (start < length) {
    std::int32_t i = start;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) break;
    start = i;
  }
  std::int32_t end = length;
  while (end > start) {
    std::int32_t i = end;
    UChar32 c = 0;
    U8_PREV(s, start, i, c);
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) break;
    end = i;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

bool contains_white_space(std::string_view text) {
  bool found = false;
  for_each_code_point(text, [&](char32_t c, std::size_t, std::size_t) {
    found = is_white_space(c);
    return !found;
  });
  return found;
}

std::size_t count_characters(std::string_view text) {
  std::size_t count = 0;
  for_each_code_point(text, [&](char32_t, std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool equals_ascii_case_insensitive(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

}  // namespace tavilune::core
