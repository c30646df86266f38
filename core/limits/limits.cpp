// Limit rules of the Flow. With DropOldest a full count evicts the oldest
// waiting copy and full memory evicts copies already pasted before waiting ones.
#include "core/limits/limits.h"

#include <algorithm>

#include "base/saturating.h"

namespace tavilune::core {

std::uint64_t used_bytes(const std::vector<ClipboardEntry>& entries) {
  std::uint64_t used = 0;
  for (const auto& entry : entries) used = base::saturating_add(used, entry.estimated_size);
  return used;
}

std::uint64_t Limits::available(std::uint64_t used) const {
  return base::saturating_sub(max_memory_bytes, used);
}

LimitCheck Limits::check_add_pending(std::uint64_t waiting,
                                     const std::vector<ClipboardEntry>& entries,
                                     std::uint64_t size) const {
  const std::uint64_t room = available(used_bytes(entries));
  if (size > max_memory_bytes) return flow_event::LimitTooMuchMemory{size, room};
  if (waiting >= max_items) return flow_event::LimitTooManyItems{};
  if (size > room) return flow_event::LimitTooMuchMemory{size, room};
  return Fits{};
}

std::vector<std::size_t> Limits::drops_for_pending(const std::vector<ClipboardEntry>& entries,
                                                   const std::vector<bool>& waiting_flags,
                                                   std::uint64_t size) const {
  const std::size_t n = std::min(entries.size(), waiting_flags.size());
  std::uint64_t waiting = 0;
  for (std::size_t i = 0; i < n; ++i) waiting += waiting_flags[i] ? 1 : 0;
  std::uint64_t used = used_bytes(entries);
  const auto fits_memory = [&] { return base::saturating_add(size, used) <= max_memory_bytes; };

  if (waiting < max_items && fits_memory()) return {};
  if (waiting > max_items) return {};

  std::vector<bool> chosen(n, false);
  std::vector<std::size_t> drops;
  const auto choose = [&](std::size_t i) {
    chosen[i] = true;
    drops.push_back(i);
    used = base::saturating_sub(used, entries[i].estimated_size);
  };

  if (waiting == max_items) {
    for (std::size_t i = 0; i < n && waiting >= max_items; ++i) {
      if (!waiting_flags[i]) continue;
      choose(i);
      --waiting;
    }
    if (drops.empty()) return {};
  }

  // Candidates for memory: behind copies oldest first, then waiting ones oldest first.
  for (const bool want_waiting : {false, true}) {
    for (std::size_t i = 0; i < n && !fits_memory(); ++i) {
      if (chosen[i] || waiting_flags[i] != want_waiting) continue;
      choose(i);
    }
  }
  if (!fits_memory()) return {};
  std::sort(drops.begin(), drops.end());
  return drops;
}

}  // namespace tavilune::core
