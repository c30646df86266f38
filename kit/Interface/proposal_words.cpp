// The sentences of keeping a copy as items.
#include "kit/Interface/proposal_words.h"

namespace tavilune::kit::ProposalWords {

std::string noRoom(int64_t items, int64_t room) {
  return "The copy has " + std::to_string(items) + " items, and the Flow has room for " +
         std::to_string(room) + ".";
}

std::string kept(ItemsProposal::Kind kind, int64_t items, int64_t blank) {
  std::string line = std::to_string(items) + " " + std::string(ItemsProposal::rawValue(kind)) +
                     " kept as " + std::to_string(items) + " items";
  // A zero or negative `blank` drops the clause, so 6 items with 0 blank end the sentence at "6
  // items."
  if (blank >= 1) return line + ", " + std::to_string(blank) + " empty.";
  return line + ".";
}

std::string number(int64_t count) {
  static constexpr std::string_view words[] = {"zero", "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight", "nine"};
  // The range check guards the index into the ten words: 9 gives "nine", while 10 and -1 fall
  // through to digits.
  if (count >= 0 && count <= 9) return std::string(words[count]);
  return std::to_string(count);
}

}  // namespace tavilune::kit::ProposalWords
