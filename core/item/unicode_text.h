// Unicode character properties over UTF-8 text: White_Space, Alphabetic,
// numeric (general categories Nd, Nl, No), trimming and full lower-casing.
#pragma once

#include <string>
#include <string_view>

namespace tavilune::core {

bool is_white_space(char32_t c);
bool is_alphabetic(char32_t c);
bool is_numeric(char32_t c);

// The text without Unicode white space at either end. The text must be valid UTF-8.
std::string_view trim_white_space(std::string_view text);
bool contains_white_space(std::string_view text);
// Letters and digits only (Unicode alphabetic or numeric), one code point at a time.
bool is_letter_or_digit(char32_t c);
// The number of Unicode scalar values in valid UTF-8 text.
std::size_t count_characters(std::string_view text);
// ASCII letters put in lower case; every other byte kept.
std::string ascii_lower(std::string_view text);
bool equals_ascii_case_insensitive(std::string_view a, std::string_view b);

// Calls visit(code point, byte offset, byte length) for each code point of valid UTF-8
// text, stopping early when visit returns false.
template <typename Visit>
void for_each_code_point(std::string_view text, Visit visit);

}  // namespace tavilune::core

#include "core/item/unicode_text_inl.h"
