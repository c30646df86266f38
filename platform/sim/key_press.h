// A key event that reached our own application, as our windows take it: the
// named key it is, or the characters it types (with Command or Control held,
// those it types with no modifier, for key equivalents), its modifier bits
// and its raw flags.
#pragma once

#include <functional>

#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/view.h"

namespace tavilune::platform::sim {

// Hands the key-down `event` to `take` as a `KeyPress` (its characters live
// only for the call); answers what `take` answered, false for other events.
bool asKeyPress(const KeyEvent& event, const platform::KeyboardLayout& layout, const std::function<bool(const KeyPress&)>& take);

}  // namespace tavilune::platform::sim
