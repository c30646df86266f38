#include "platform/text_field.h"

#include <algorithm>
#include <cmath>

namespace tavilune::platform {

double fieldLineHeight(double size) { return std::ceil(size + 3); }

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts as one unit, as a replacement character would
}

// The byte offset where `units` UTF-16 code units of `utf8` end; a unit
// inside a surrogate pair rounds up to the whole character.
std::size_t utf8Offset(std::string_view utf8, std::size_t units) {
  std::size_t bytes = 0, counted = 0;
  while (bytes < utf8.size() && counted < units) {
    const std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[bytes])), utf8.size() - bytes);
    counted += n == 4 ? 2 : 1;
    bytes += n;
  }
  return bytes;
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

}  // namespace tavilune::platform
