// The Next key's text as the tier's wording shows it.
#include "kit/Environment/tier_words.h"

namespace tavilune::kit {

std::optional<std::string> TierWords::nextKeyText() const {
  if (!nextChord) return std::nullopt;
  constexpr std::string_view blank = " \t\n\r\v\f";
  const auto first = nextChord->find_first_not_of(blank);
  if (first == std::string::npos) return std::nullopt;
  const auto last = nextChord->find_last_not_of(blank);
  return nextChord->substr(first, last - first + 1);
}

}  // namespace tavilune::kit
