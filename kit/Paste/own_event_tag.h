// The value the application puts in the event-source user-data field of
// every key event it posts, so the key tap knows its own events.
#pragma once

#include <cstdint>

namespace tavilune::kit {

inline constexpr int64_t ownEventTag = 0x54564C4E;  // one value for the whole application

}  // namespace tavilune::kit
