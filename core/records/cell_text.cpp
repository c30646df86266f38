// How the table and item readers look at the text of a cell or a line beyond
// trimming and counting: blankness, a leading space and words.
#include "core/records/cell_text.h"

namespace tavilune::core::records {

bool is_blank(std::string_view text) {
  return trim_white_space(text).empty();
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
