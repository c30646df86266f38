// The names under which the application shows a copy's kind.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavilune::core {

// The name of a kind number 0 to 8; the three sensitive kinds share one name.
std::string_view kind_name(std::uint8_t kind);

}  // namespace tavilune::core
