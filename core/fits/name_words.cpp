// A name is told by its shape only: capitalised words of letters and the marks
// names carry. A single word needs a lower-case letter, so "NASA" and "J." fail.
#include "core/fits/name_words.h"

#include <algorithm>

#include "core/fits/fits_text.h"
#include "core/fits/street_address.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

constexpr size_t kMaxNameChars = 60;
constexpr size_t kMaxNameWords = 4;
constexpr size_t kMaxTownWords = 3;

bool is_name_word(std::string_view word) {
  // Beginning with a letter, the word holds at least one.
  size_t at = 0;
  const char32_t first = next_code_point(word, at);
  return is_alphabetic(first) && is_uppercase(first) && is_letters_and_name_marks(word);
}

// One word alone must be more than an initial or an acronym.
bool is_single_name(std::string_view word) {
  const std::u32string points = code_points(word);
  return points.size() >= 2 && std::any_of(points.begin(), points.end(),
                                           [](char32_t c) { return !is_uppercase(c) && c != '.'; });
}

}  // namespace

bool is_letters_and_name_marks(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const char32_t c = next_code_point(text, at);
    if (!is_alphabetic(c) && c != '\'' && c != '-' && c != '.' && c != U'\u2019') return false;
  }
  return true;
}

std::optional<std::vector<std::string_view>> name_words(std::string_view text) {
  if (text.find('\n') != std::string_view::npos || count_characters(text) > kMaxNameChars) {
    return std::nullopt;
  }
  std::vector<std::string_view> words = split_pieces(text, is_blank);
  if (words.empty() || words.size() > kMaxNameWords) return std::nullopt;
  if (!std::all_of(words.begin(), words.end(), is_name_word)) return std::nullopt;
  if (words.size() == 1 && !is_single_name(words.front())) return std::nullopt;
  return words;
}

bool is_town(std::string_view text) {
  const auto words = name_words(trim_white_space(text));
  return words && words->size() <= kMaxTownWords &&
         std::none_of(words->begin(), words->end(), is_street_word);
}

}  // namespace tavilune::core
