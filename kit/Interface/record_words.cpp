// The sentence of a table too long for the room left.
#include "kit/Interface/record_words.h"

namespace tavilune::kit::RecordWords {

std::string noRoom(int64_t records, int64_t room) {
  return "The table has " + std::to_string(records) + " rows, and the Flow has room for " +
         std::to_string(room) + ".";
}

}  // namespace tavilune::kit::RecordWords
