// Replacing one waiting copy by several in its place, as keeping a copy as
// records or as items does, with the room and memory tests that come first.
#include "core/records/copy_replacement.h"

#include "base/check.h"
#include "base/saturating.h"

namespace tavilune::core::records {

std::uint64_t room_in_place(const FlowEngine& flow) {
  const std::uint64_t others = base::saturating_sub(flow.pending_count(), 1);
  return base::saturating_sub(flow.settings().max_items, others);
}

bool grows_past_memory(const FlowEngine& flow, std::uint64_t old_size, std::uint64_t new_size) {
  const std::uint64_t used = flow.used();
  const std::uint64_t after = base::saturating_add(base::saturating_sub(used, old_size), new_size);
  return after > flow.settings().max_memory_bytes && after > used;
}

void replace_copy(FlowEngine& flow, std::size_t position, std::vector<ClipboardEntry> copies) {
  FlowList& list = flow.edit_list();
  TAVILUNE_CHECK(position < list.entries.size() && !copies.empty());
  const auto at = static_cast<std::ptrdiff_t>(position);
  const std::size_t n = copies.size();
  list.entries.erase(list.entries.begin() + at);
  list.entries.insert(list.entries.begin() + at, std::make_move_iterator(copies.begin()),
                      std::make_move_iterator(copies.end()));
  list.consumed.erase(list.consumed.begin() + at);
  list.consumed.insert(list.consumed.begin() + at, n, false);
  list.skipped.erase(list.skipped.begin() + at);
  list.skipped.insert(list.skipped.begin() + at, n, false);
  if (list.cursor > position) list.cursor += n - 1;
}

}  // namespace tavilune::core::records
