// The two bounds of the Flow, waiting copies and bytes held, and the rules a
// new copy meets: the refusal test and the choice of copies to evict.
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace tavilune::core {

namespace limit {
struct Fits {
  bool operator==(const Fits&) const = default;
};
struct TooManyItems {
  bool operator==(const TooManyItems&) const = default;
};
struct TooMuchMemory {
  std::uint64_t needed = 0;
  std::uint64_t available = 0;
  bool operator==(const TooMuchMemory&) const = default;
};
}  // namespace limit

using LimitCheck = std::variant<limit::Fits, limit::TooManyItems, limit::TooMuchMemory>;

// What the rules need of a copy the Flow holds.
struct HeldCopy {
  std::uint64_t size = 0;
  bool waiting = false;
};

// Sum of the sizes, saturating.
std::uint64_t used_bytes(std::span<const HeldCopy> held);

struct Limits {
  std::uint64_t max_items = 0;
  std::uint64_t max_memory_bytes = 0;

  // Room left under the memory bound, 0 when already over it.
  std::uint64_t available(std::uint64_t used) const;
  LimitCheck check_add_pending(std::uint64_t waiting, std::uint64_t used, std::uint64_t size) const;
  // Positions to evict, ascending; empty when nothing needs to go or evicting cannot make room.
  std::vector<std::size_t> drops_for_pending(std::span<const HeldCopy> held,
                                             std::uint64_t size) const;
};

}  // namespace tavilune::core
