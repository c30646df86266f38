// Character-level reading of UTF-8 text for the fitting rules: case, blanks,
// splitting (code points, trimming and lower-casing are in item/).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/item/unicode_text.h"

namespace tavilune::core::fits_text {

// The code points of a text, in order.
std::u32string code_points(std::string_view text);

bool is_uppercase(char32_t c);  // the Uppercase property
bool is_lowercase(char32_t c);  // the Lowercase property
bool is_ascii_digit(char32_t c);

// Space, tab, no-break space and narrow no-break space.
bool is_blank(char32_t c);

// The pieces between the characters `is_cut` holds for, empty pieces dropped.
template <class Cut>
std::vector<std::string_view> split_pieces(std::string_view text, Cut is_cut) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = at;
    if (is_cut(next_code_point(text, at))) {
      if (begin > start) pieces.push_back(text.substr(start, begin - start));
      start = at;
    }
  }
  if (text.size() > start) pieces.push_back(text.substr(start));
  return pieces;
}

// Whether `text` begins with `prefix`, ASCII letters compared without case.
bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix);

}  // namespace tavilune::core::fits_text
