// How the table and item readers look at the text of a cell or a line:
// Unicode white space, trimming, blankness, character counts and lower case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/item/unicode_text.h"

namespace tavilune::core::records {

// The text without Unicode white space at either end.
inline std::string_view trim(std::string_view text) {
  return trim_white_space(text);
}

// The text without Unicode white space at its end.
std::string_view trim_end(std::string_view text);

// Empty once trimmed.
bool is_blank(std::string_view text);

// True when the text's first character is Unicode white space.
bool starts_with_white_space(std::string_view text);

// The number of Unicode scalar values (an invalid sequence counts as one).
std::size_t character_count(std::string_view text);

// The number of runs of non-white-space characters.
std::size_t word_count(std::string_view text);

// The full Unicode lower-case mapping, applied code point by code point.
std::string lower_case(std::string_view text);

}  // namespace tavilune::core::records
