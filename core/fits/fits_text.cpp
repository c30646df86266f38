// Case mapping and code points come from ICU, so every rule reads one and the
// same Unicode Character Database.
#include "core/fits/fits_text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace tavilune::core::fits_text {

char32_t next_code_point(std::string_view text, size_t& at) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t offset = static_cast<int32_t>(at);
  UChar32 c = 0;
  U8_NEXT_OR_FFFD(bytes, offset, length, c);
  at = static_cast<size_t>(offset);
  return static_cast<char32_t>(c);
}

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

namespace {

void append_utf8(std::string& out, UChar32 c) {
  uint8_t buffer[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, c);  // a decoded code point fits the buffer
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

// One code point through the root locale's full mapping; alone, it meets no
// context rule.
void append_lowercase(std::string& out, char32_t c) {
  UChar source[U16_MAX_LENGTH];
  int32_t source_length = 0;
  U16_APPEND_UNSAFE(source, source_length, static_cast<UChar32>(c));
  UChar lower[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t lower_length = u_strToLower(lower, 8, source, source_length, "", &status);
  if (U_FAILURE(status)) {
    append_utf8(out, static_cast<UChar32>(c));
    return;
  }
  for (int32_t i = 0; i < lower_length;) {
    UChar32 point = 0;
    U16_NEXT(lower, i, lower_length, point);
    append_utf8(out, point);
  }
}

}  // namespace

std::string lowercased(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte));
      ++at;
      continue;
    }
    append_lowercase(out, next_code_point(text, at));
  }
  return out;
}

char32_t code_point_before(std::string_view text, size_t end) {
  if (end == 0) return U'\uFFFD';
  size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
  }
  size_t at = start;
  const char32_t c = next_code_point(text, at);
  return at == end ? c : U'\uFFFD';
}

namespace {

size_t code_point_length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

std::string_view trim_end(std::string_view text, bool (*is_cut)(char32_t)) {
  size_t end = text.size();
  while (end > 0) {
    // U+FFFD never counts as cut, so the length of a cut character is exact.
    const char32_t c = code_point_before(text, end);
    if (!is_cut(c)) break;
    end -= code_point_length(c);
  }
  return text.substr(0, end);
}

std::string_view trim_characters(std::string_view text, bool (*is_cut)(char32_t)) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t at = begin;
    if (!is_cut(next_code_point(text, at))) break;
    begin = at;
  }
  return trim_end(text.substr(begin), is_cut);
}

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    auto lower = [](char x) {
      return (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x;
    };
    return lower(a) == lower(b);
  });
}

}  // namespace tavilune::core::fits_text
