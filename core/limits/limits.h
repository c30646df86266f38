// The two bounds of the Flow, waiting copies and bytes held, and the rules a
// new copy meets: the refusal test and the choice of copies to evict.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "core/flow/flow_event.h"
#include "core/item/clipboard_entry.h"

namespace tavilune::core {

struct Fits {
  bool operator==(const Fits&) const = default;
};

using LimitCheck =
    std::variant<Fits, flow_event::LimitTooManyItems, flow_event::LimitTooMuchMemory>;

// Sum of estimated_size over the copies, saturating.
std::uint64_t used_bytes(const std::vector<ClipboardEntry>& entries);

struct Limits {
  std::uint64_t max_items = 0;
  std::uint64_t max_memory_bytes = 0;

  // Room left under the memory bound, 0 when already over it.
  std::uint64_t available(std::uint64_t used) const;
  LimitCheck check_add_pending(std::uint64_t waiting, const std::vector<ClipboardEntry>& entries,
                               std::uint64_t size) const;
  // Positions to evict, ascending; empty when nothing needs to go or evicting cannot make room.
  std::vector<std::size_t> drops_for_pending(const std::vector<ClipboardEntry>& entries,
                                             const std::vector<bool>& waiting,
                                             std::uint64_t size) const;
};

}  // namespace tavilune::core
