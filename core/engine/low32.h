// A count as the engine's views carry it: its low 32 bits. The counts come
// from lists held in memory, far below 2^32.
#pragma once

#include <cstdint>

namespace tavilune::core {

inline std::uint32_t low32(std::uint64_t count) { return static_cast<std::uint32_t>(count); }

}  // namespace tavilune::core
