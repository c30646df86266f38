// Shortest round-trip decimal form of a double with at least one digit after
// the point, shared by the journal's field texts and the window sightings.
#include "kit/Diagnostics/decimal_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tavilune::kit {

namespace {

template <typename T>
std::string shortest(T value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Positional notation always: an exponent would leave no digit after the
  // point. The longest double so written, the smallest negative subnormal,
  // takes 327 characters.
  std::array<char, 400> buffer{};
  auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string decimalText(double value) {
  return shortest(value);
}
std::string decimalText(float value) {
  return shortest(value);
}

}  // namespace tavilune::kit
