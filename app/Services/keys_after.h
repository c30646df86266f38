// The journal of which modifiers and modifier keys are still down shortly
// after every synthetic key the application presses.
#pragma once

#include <cstdint>
#include <string>

#include "kit/Diagnostics/journal.h"
#include "platform/events.h"
#include "platform/executor.h"

namespace tavilune::app::KeysAfter {

// The eight modifier keys: left and right Command, Option, Control and Shift.
inline constexpr int64_t modifierKeys[] = {55, 54, 58, 61, 59, 62, 56, 60};

// What a report reads and where it writes.
struct Services {
  kit::Journal& journal;
  platform::Queue& main;
  const platform::KeyEvents& keys;
};

// "cmd", "opt", "ctrl", "shift" of the flags present, joined by "+"; "none".
std::string names(uint64_t flags);
// The modifier keys down in the HID state, as decimal codes joined by "+"; "none".
std::string keysDown(const platform::KeyEvents& keys);
// 50 ms from now, on the main queue, journals "key.after".
void report(const Services& services, std::string site, std::string key);

}  // namespace tavilune::app::KeysAfter
