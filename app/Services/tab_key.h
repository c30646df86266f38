// Pressing Tab after a paste: the keystroke itself, tagged as the
// application's own, and the readings of the system that decide when it may
// be pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kit/Diagnostics/journal.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/workspace.h"

namespace tavilune::app {

namespace TabKeystroke {

inline constexpr int64_t tabKeyCode = 48;

struct Services {
  platform::KeyEvents& keys;
  kit::Journal& journal;
  platform::Queue& main;
};

// Any of the eight modifier keys physically down.
bool modifierKeyDown(const platform::KeyEvents& keys);
// Presses Tab once; false when a modifier key is down or the events cannot be made.
bool post(const Services& services, const std::string& site);

}  // namespace TabKeystroke

// What Tab after paste reads of the system.
struct TabSenses {
  std::function<bool()> modifiersDown;
  std::function<bool()> tapTellsOfKeys;
  std::function<uint32_t()> keysPressed;
  std::function<uint32_t()> clicks;
  std::function<std::optional<int32_t>()> frontPID;
  std::function<bool(const std::string& site)> post;
  std::function<int64_t()> nowMs;

  // The running system's readings. `seenModifiers` are the flags the key tap
  // saw last; `tapTellsOfKeys` whether the tap runs and is enabled.
  static TabSenses system(const TabKeystroke::Services& services, platform::Workspace& workspace,
                          platform::Clock& clock,
                          std::function<std::optional<uint64_t>()> seenModifiers,
                          std::function<bool()> tapTellsOfKeys);
};

}  // namespace tavilune::app
