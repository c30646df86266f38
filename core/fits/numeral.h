// Reading numbers written by people: signs, group separators of several
// locales, one decimal separator, and amounts with a currency sign or code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavilune::core {

struct Numeral {
  std::string whole{};                    // integer digits, grouping removed, never empty
  std::optional<std::string> fraction{};  // digits after the decimal separator
  bool negative = false;
  // One "," or "." with three digits after it: a thousands separator as much
  // as a decimal one (the fraction then holds the three digits).
  bool ambiguous = false;
  bool operator==(const Numeral&) const = default;
};

std::optional<Numeral> numeral(std::string_view text);

// The number part of a text carrying a currency sign or code at its start or
// end; the first sign or code found decides.
std::optional<std::string_view> amount_number(std::string_view text);

}  // namespace tavilune::core
