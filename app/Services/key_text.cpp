#include "app/Services/key_text.h"

#include <unicode/uchar.h>

#include "core/item/unicode_text.h"

namespace tavilune::app::KeyText {

uint32_t unprintableOrSeparator() {
  return U_MASK(U_CONTROL_CHAR) | U_MASK(U_FORMAT_CHAR) | U_MASK(U_SURROGATE) |
         U_MASK(U_PRIVATE_USE_CHAR) | U_MASK(U_UNASSIGNED) | U_MASK(U_SPACE_SEPARATOR) |
         U_MASK(U_LINE_SEPARATOR) | U_MASK(U_PARAGRAPH_SEPARATOR);
}

bool anyScalarIn(std::string_view text, uint32_t categories) {
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t c = core::next_code_point(text, at);
    if (U_GET_GC_MASK(static_cast<UChar32>(c)) & categories) return true;
  }
  return false;
}

}  // namespace tavilune::app::KeyText
