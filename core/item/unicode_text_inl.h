// The template body of for_each_code_point, kept out of the declarations.
// It walks valid UTF-8 without allocating.
#pragma once

#include <cstdint>

#include <unicode/utf8.h>

namespace tavilune::core {

template <typename Visit>
void for_each_code_point(std::string_view text, Visit visit) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) c = 0xFFFD;
    if (!visit(static_cast<char32_t>(c), static_cast<std::size_t>(start),
               static_cast<std::size_t>(i - start))) {
      return;
    }
  }
}

}  // namespace tavilune::core
