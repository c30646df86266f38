/*
 * Moves a start and an end offset inward one code point at a time, and returns a view into the
 * caller's bytes, so the result must not outlive them.
 */
#include "paper/Model/trimmed.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tavilune::paper {

std::string_view trimmed(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  int32_t start = 0;
  auto end = static_cast<int32_t>(text.size());
  while (start < end) {
    int32_t at = start;
    UChar32 c;
    U8_NEXT(bytes, at, end, c);
    // A negative c marks an ill-formed sequence, which ends the trim on that side.
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    start = at;
  }
  while (end > start) {
    int32_t at = end;
    UChar32 c;
    U8_PREV(bytes, start, at, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = at;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace tavilune::paper
