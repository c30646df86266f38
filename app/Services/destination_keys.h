// The Delete key an Undo Fill presses to empty a field: a key-down and a
// key-up tagged as the application's own, posted where every tap sees them.
#pragma once

#include <cstdint>

#include "kit/Diagnostics/journal.h"
#include "platform/events.h"
#include "platform/executor.h"

namespace tavilune::app::DestinationKeys {

inline constexpr int64_t deleteKeyCode = 51;

// False, posting and journalling nothing, when no key event can be made.
bool postDelete(platform::KeyEvents& keys, kit::Journal& journal, platform::Queue& main);

}  // namespace tavilune::app::DestinationKeys
