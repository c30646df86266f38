// Unicode text over UTF-8: code points, character properties (White_Space,
// Alphabetic, numeric Nd/Nl/No), trimming, counting and lower-casing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavilune::core {

// UTF-8 text as the unsigned code units ICU's macros read.
inline const std::uint8_t* utf8_units(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// The code point starting at byte `at`, moving `at` past it. An ill-formed
// sequence reads as one U+FFFD per maximal subpart.
char32_t next_code_point(std::string_view text, std::size_t& at);
// The code point that ends at byte `end`; U+FFFD when none is well formed.
char32_t code_point_before(std::string_view text, std::size_t end);
// Appends the UTF-8 form of a Unicode scalar value.
void append_utf8(std::string& out, char32_t c);

bool is_white_space(char32_t c);
bool is_alphabetic(char32_t c);
bool is_numeric(char32_t c);
// Letters and digits only (Unicode alphabetic or numeric), one code point at a time.
bool is_letter_or_digit(char32_t c);
// A combining mark (Mn, Mc, Me) or a zero-width joiner or non-joiner: what
// belongs to the letter before it.
bool is_mark_or_joiner(char32_t c);
// A symbol of category So: an emoji, a dingbat, a sign.
bool is_other_symbol(char32_t c);
// Whether the code point extends the grapheme cluster before it (a mark, a
// joiner, an emoji modifier), so that no range may end just before it.
bool continues_a_character(char32_t c);

// The text without the characters `is_cut` holds for at either end, or at its
// end only. An ill-formed sequence is never cut.
std::string_view trim(std::string_view text, bool (*is_cut)(char32_t));
std::string_view trim_end(std::string_view text, bool (*is_cut)(char32_t));
// The text without Unicode white space at either end.
std::string_view trim_white_space(std::string_view text);
bool contains_white_space(std::string_view text);
// The number of code points, an ill-formed sequence counting one per maximal subpart.
std::size_t count_characters(std::string_view text);

// What lower-casing does with bytes that are not well-formed UTF-8.
enum class IllFormedBytes { Replace, Keep };
// The full lower-case mapping of the root locale, one code point at a time (so
// no context rule, such as a word-final sigma, applies). Ill-formed bytes become
// one U+FFFD per maximal subpart, or stay as they are.
std::string lower_case(std::string_view text, IllFormedBytes ill_formed);
// ASCII letters put in lower case; every other byte kept.
std::string ascii_lower(std::string_view text);
bool equals_ascii_case_insensitive(std::string_view a, std::string_view b);

// Calls visit(code point, byte offset, byte length) for each code point,
// stopping early when visit returns false. Ill-formed sequences read as above.
template <typename Visit>
void for_each_code_point(std::string_view text, Visit visit);

}  // namespace tavilune::core

#include "core/item/unicode_text_inl.h"
