// Whether a text reads as a name of one to four capitalised words: a person's
// ("Anna Berg") or a town's ("Saint-Malo", "Le Havre").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tavilune::core {

// Only letters and the marks names carry: ' - . and the right single quote.
bool is_letters_and_name_marks(std::string_view text);

// The words of the name, as slices of `text`; absent when it is no name.
std::optional<std::vector<std::string_view>> name_words(std::string_view text);

// A name of at most three words, none of them a street word.
bool is_town(std::string_view text);

}  // namespace tavilune::core
