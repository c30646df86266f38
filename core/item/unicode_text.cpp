// Code points, properties and case mapping from ICU, so every reader of text
// uses one and the same Unicode Character Database. ICU's UTF-8 macros consume
// ill-formed input by maximal subparts (the Unicode-recommended practice).
#include "core/item/unicode_text.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace tavilune::core {
namespace {

// The code point at `at`, moving `at` past it; negative for an ill-formed
// sequence, which `at` then moves past as one maximal subpart.
UChar32 decode_next(std::string_view text, std::size_t& at) {
  auto i = static_cast<std::int32_t>(at);
  UChar32 c = 0;
  U8_NEXT(utf8_units(text), i, static_cast<std::int32_t>(text.size()), c);
  at = static_cast<std::size_t>(i);
  return c;
}

// The start of the code point ending at `end`, not before `start`; the code
// point is negative when ill-formed.
UChar32 decode_previous(std::string_view text, std::size_t start, std::size_t& end) {
  auto i = static_cast<std::int32_t>(end);
  UChar32 c = 0;
  U8_PREV(utf8_units(text), static_cast<std::int32_t>(start), i, c);
  end = static_cast<std::size_t>(i);
  return c;
}

std::size_t trimmed_end(std::string_view text, std::size_t start, bool (*is_cut)(char32_t)) {
  std::size_t end = text.size();
  while (end > start) {
    std::size_t before = end;
    const UChar32 c = decode_previous(text, start, before);
    if (c < 0 || !is_cut(static_cast<char32_t>(c))) break;
    end = before;
  }
  return end;
}

// One code point through the root locale's full mapping; alone, it meets no
// context rule.
void append_lower_case(std::string& out, UChar32 c) {
  UChar source[U16_MAX_LENGTH];
  std::int32_t source_length = 0;
  U16_APPEND_UNSAFE(source, source_length, c);
  UChar lower[8];
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t lower_length = u_strToLower(lower, 8, source, source_length, "", &status);
  if (U_FAILURE(status)) {
    append_utf8(out, static_cast<char32_t>(c));
    return;
  }
  for (std::int32_t i = 0; i < lower_length;) {
    UChar32 point = 0;
    U16_NEXT(lower, i, lower_length, point);
    append_utf8(out, static_cast<char32_t>(point));
  }
}

}  // namespace

char32_t next_code_point(std::string_view text, std::size_t& at) {
  const UChar32 c = decode_next(text, at);
  return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

char32_t code_point_before(std::string_view text, std::size_t end) {
  if (end == 0) return U'\uFFFD';
  const UChar32 c = decode_previous(text, 0, end);
  return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

void append_utf8(std::string& out, char32_t c) {
  char buffer[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, static_cast<UChar32>(c));  // a scalar value fits the buffer
  out.append(buffer, static_cast<std::size_t>(length));
}

bool is_white_space(char32_t c) {
  // Most text is ASCII, whose white space is these six: a kind check of a
  // large copy asked the property table for every byte.
  if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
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

bool is_mark_or_joiner(char32_t c) {
  if (c == U'\u200C' || c == U'\u200D') return true;
  const auto category = u_charType(static_cast<UChar32>(c));
  return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
         category == U_ENCLOSING_MARK;
}

bool is_other_symbol(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_OTHER_SYMBOL;
}

bool continues_a_character(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
      return true;
    default:
      return false;
  }
}

std::string_view trim(std::string_view text, bool (*is_cut)(char32_t)) {
  // Walks in from both ends only, so a long text costs no more than its margins.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = start;
    const UChar32 c = decode_next(text, at);
    if (c < 0 || !is_cut(static_cast<char32_t>(c))) break;
    start = at;
  }
  return text.substr(start, trimmed_end(text, start, is_cut) - start);
}

std::string_view trim_end(std::string_view text, bool (*is_cut)(char32_t)) {
  return text.substr(0, trimmed_end(text, 0, is_cut));
}

std::string_view trim_white_space(std::string_view text) {
  return trim(text, is_white_space);
}

bool contains_white_space(std::string_view text) {
  // ASCII is answered byte by byte (tab to carriage return, and space), so a
  // long copy is looked at as fast as its bytes are read.
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte == ' ' || (byte >= '\t' && byte <= '\r')) return true;
      ++at;
      continue;
    }
    if (is_white_space(next_code_point(text, at))) return true;
  }
  return false;
}

std::size_t count_characters(std::string_view text) {
  std::size_t count = 0;
  for_each_code_point(text, [&](char32_t, std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

std::string lower_case(std::string_view text, IllFormedBytes ill_formed) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte));
      ++at;
      continue;
    }
    const std::size_t start = at;
    const UChar32 c = decode_next(text, at);
    if (c >= 0) {
      append_lower_case(out, c);
    } else if (ill_formed == IllFormedBytes::Keep) {
      out.append(text.substr(start, at - start));
    } else {
      append_utf8(out, U'\uFFFD');
    }
  }
  return out;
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
