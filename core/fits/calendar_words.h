// Small tests on the pieces of a written date: month names in English and
// French, years, and day or month numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavilune::core {

// A month name or its first three letters; trailing dots and case ignored.
bool is_month(std::string_view word);

// Four digits beginning with 1 or 2.
bool is_year(std::string_view text);

// One or two digits whose value is 1 to `maximum`.
bool small(std::string_view text, uint32_t maximum);

}  // namespace tavilune::core
