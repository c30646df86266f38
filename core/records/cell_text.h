// How the table and item readers look at the text of a cell or a line beyond
// trimming and counting: blankness, a leading space and words.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/item/unicode_text.h"

namespace tavilune::core::records {

// Empty once trimmed of Unicode white space.
bool is_blank(std::string_view text);

// True when the text's first character is Unicode white space.
bool starts_with_white_space(std::string_view text);

// The number of runs of non-white-space characters.
std::size_t word_count(std::string_view text);

}  // namespace tavilune::core::records
