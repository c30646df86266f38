// Counter arithmetic that stops at the ends of the range instead of wrapping:
// sums of counts and sizes must never overflow into small numbers.
#pragma once

#include <cstdint>
#include <limits>

namespace tavilune::base {

constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b
             ? std::numeric_limits<std::uint64_t>::max()
             : a + b;
}

constexpr std::uint64_t saturating_sub(std::uint64_t a, std::uint64_t b) {
  return a > b ? a - b : 0;
}

}  // namespace tavilune::base
