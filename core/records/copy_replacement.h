// Replacing one waiting copy by several in its place, as keeping a copy as
// records or as items does, with the room and memory tests that come first.
#pragma once

#include <cstdint>
#include <vector>

#include "core/flow/flow_engine.h"

namespace tavilune::core::records {

// How many copies may take the place of one waiting copy so that no more
// than max_items wait afterwards.
std::uint64_t room_in_place(const FlowEngine& flow);

// Whether putting `new_size` bytes in place of a copy of `old_size` takes the
// Flow past its memory bound; a replacement that does not grow it never does.
bool grows_past_memory(const FlowEngine& flow, std::uint64_t old_size, std::uint64_t new_size);

// Puts `copies` (at least one), all waiting, in place of the copy at
// `position`; the cursor moves with the copies before it.
void replace_copy(FlowEngine& flow, std::size_t position, std::vector<ClipboardEntry> copies);

}  // namespace tavilune::core::records
