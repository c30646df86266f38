// Finding a query in a text the way a person reads it: ignoring case and
// diacritics, with no locale, the match given back as a range of the text
// as shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune::ui {

// A byte range of a UTF-8 text.
struct TextRange {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The first occurrence of `query` in `text`, both UTF-8; none for an empty
// query or none found. The range covers whole characters of `text`, with
// the marks that follow its last one.
std::optional<TextRange> firstMatchIgnoringCaseAndMarks(const std::string& text, const std::string& query);

// The text as a match reads it: each character decomposed, stripped of its
// marks and case-folded in full, as UTF-8. A query folded the same way is
// found in it as a plain substring exactly where the match above finds it;
// text made only of ASCII is folded without the Unicode tables.
std::string foldedForMatching(std::string_view text);

}  // namespace tavilune::ui
