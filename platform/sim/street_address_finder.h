// The first street address in a text: a house number, up to four words and a
// street kind, then a town, a state and a postal code where they follow; in
// one pass, each word looked at a few times at most.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavilune::platform::sim {

struct FoundAddress {
  std::size_t begin = 0;  // bytes
  std::size_t end = 0;
  friend bool operator==(const FoundAddress&, const FoundAddress&) = default;
};

std::optional<FoundAddress> firstStreetAddress(std::string_view text);

}  // namespace tavilune::platform::sim
