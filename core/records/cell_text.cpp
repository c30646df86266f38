// How the table and item readers look at the text of a cell or a line:
// Unicode white space, trimming, blankness, character counts and lower case.
#include "core/records/cell_text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace tavilune::core::records {
namespace {

// The code point at `i` (advancing `i`); an invalid sequence reads as one
// negative value so it is never taken for white space or a letter.
UChar32 next_code_point(std::string_view text, std::size_t& i) {
  UChar32 c = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t at = static_cast<int32_t>(i);
  U8_NEXT(s, at, static_cast<int32_t>(text.size()), c);
  i = static_cast<std::size_t>(at);
  return c;
}

UChar32 previous_code_point(std::string_view text, std::size_t& end) {
  UChar32 c = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t at = static_cast<int32_t>(end);
  U8_PREV(s, 0, at, c);
  end = static_cast<std::size_t>(at);
  return c;
}

bool white(UChar32 c) {
  return c >= 0 && is_white_space(static_cast<char32_t>(c));
}

}  // namespace

std::string_view trim_end(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t before = end;
    if (!white(previous_code_point(text, before))) break;
    end = before;
  }
  return text.substr(0, end);
}

bool is_blank(std::string_view text) {
  return trim(text).empty();
}

bool starts_with_white_space(std::string_view text) {
  std::size_t i = 0;
  return !text.empty() && white(next_code_point(text, i));
}

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for_each_code_point(text, [&](char32_t, std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

std::size_t word_count(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < text.size();) {
    const bool w = white(next_code_point(text, i));
    if (!w && !in_word) ++words;
    in_word = !w;
  }
  return words;
}

std::string lower_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const UChar32 c = next_code_point(text, i);
    if (c < 0x80) {
      // ASCII and invalid bytes: the mapping is simple or the bytes stay.
      if (c >= 'A' && c <= 'Z') {
        out.push_back(static_cast<char>(c - 'A' + 'a'));
      } else {
        out.append(text.substr(start, i - start));
      }
      continue;
    }
    // One code point at a time, so no context rule (such as a word-final
    // sigma) applies.
    UChar source[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(source, length, c);
    UChar lowered[8];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t n = u_strToLower(lowered, 8, source, length, "", &error);
    if (U_FAILURE(error)) {
      out.append(text.substr(start, i - start));
      continue;
    }
    for (int32_t k = 0; k < n;) {
      UChar32 l = 0;
      U16_NEXT(lowered, k, n, l);
      char bytes[4];
      int32_t used = 0;
      U8_APPEND_UNSAFE(bytes, used, l);
      out.append(bytes, static_cast<std::size_t>(used));
    }
  }
  return out;
}

}  // namespace tavilune::core::records
