// Limit rules of the Flow. With DropOldest a full count evicts the oldest
// waiting copy and full memory evicts copies already pasted before waiting ones.
#include "core/limits/limits.h"

#include <algorithm>

#include "base/saturating.h"

namespace tavilune::core {

std::uint64_t used_bytes(std::span<const HeldCopy> held) {
  std::uint64_t used = 0;
  // The sum must not wrap: a wrapped total would look small and let copies in past the bound.
  for (const HeldCopy& copy : held) used = base::saturating_add(used, copy.size);
  return used;
}

std::uint64_t Limits::available(std::uint64_t used) const {
  return base::saturating_sub(max_memory_bytes, used);
}

LimitCheck Limits::check_add_pending(std::uint64_t waiting, std::uint64_t used,
                                     std::uint64_t size) const {
  const std::uint64_t room = available(used);
  // Tested ahead of the count because no eviction can help a copy larger than the whole bound. It
  // still reports the room left as it stands now.
  if (size > max_memory_bytes) return limit::TooMuchMemory{size, room};
  if (waiting >= max_items) return limit::TooManyItems{};
  if (size > room) return limit::TooMuchMemory{size, room};
  return limit::Fits{};
}

std::vector<std::size_t> Limits::drops_for_pending(std::span<const HeldCopy> held,
                                                   std::uint64_t size) const {
  const std::size_t n = held.size();
  const auto waiting_copies = std::count_if(held.begin(), held.end(),
                                            [](const HeldCopy& copy) { return copy.waiting; });
  auto waiting = static_cast<std::uint64_t>(waiting_copies);
  std::uint64_t used = used_bytes(held);
  const auto fits_memory = [&] { return base::saturating_add(size, used) <= max_memory_bytes; };

  if (waiting < max_items && fits_memory()) return {};
  // With 3 waiting and a bound of 2, nothing is chosen. An empty answer therefore does not prove
  // that the new copy fits.
  if (waiting > max_items) return {};

  std::vector<bool> chosen(n, false);
  std::vector<std::size_t> drops;
  // Lowers `used` along with each choice, so `fits_memory` sees the room freed so far.
  const auto choose = [&](std::size_t i) {
    chosen[i] = true;
    drops.push_back(i);
    used = base::saturating_sub(used, held[i].size);
  };

  if (waiting == max_items) {
    // Position stands for age, lowest first. One eviction is enough here, since `waiting` starts
    // equal to `max_items`.
    for (std::size_t i = 0; i < n && waiting >= max_items; ++i) {
      if (!held[i].waiting) continue;
      choose(i);
      --waiting;
    }
    // Reached when `max_items` is 0 and no copy waits: there is nothing to evict.
    if (drops.empty()) return {};
  }

  // Candidates for memory: behind copies oldest first, then waiting ones oldest first.
  for (const bool want_waiting : {false, true}) {
    for (std::size_t i = 0; i < n && !fits_memory(); ++i) {
      if (chosen[i] || held[i].waiting != want_waiting) continue;
      choose(i);
    }
  }
  // Gives up the whole choice, so no copy is evicted for one that cannot fit anyway.
  if (!fits_memory()) return {};
  // Choices were made in eviction order; callers are promised ascending positions.
  std::sort(drops.begin(), drops.end());
  return drops;
}

}  // namespace tavilune::core
