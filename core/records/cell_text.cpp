// How the table and item readers look at the text of a cell or a line beyond
// trimming and counting: blankness, a leading space and words.
#include "core/records/cell_text.h"

namespace tavilune::core::records {
namespace {

// The White_Space characters below U+0080: tab to carriage return, and space.
bool is_ascii_white_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool is_blank(std::string_view text) {
  // Most cells begin with a plain ASCII character, which settles it without
  // decoding; a table has many cells.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) return trim_white_space(text.substr(i)).empty();
    if (!is_ascii_white_space(c)) return false;
  }
  return true;
}

bool starts_with_white_space(std::string_view text) {
  std::size_t at = 0;
  return !text.empty() && is_white_space(next_code_point(text, at));
}

std::size_t word_count(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for_each_code_point(text, [&](char32_t c, std::size_t, std::size_t) {
    const bool white = is_white_space(c);
    if (!white && !in_word) ++words;
    in_word = !white;
    return true;
  });
  return words;
}

}  // namespace tavilune::core::records
