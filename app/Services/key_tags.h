// The values the application writes into the source user-data field of the
// key events it posts, so that its own key tap knows them: the own-event tag
// of synthetic keys (⌘V, Tab, Delete) and the replay tag of held keys given back.
#pragma once

#include <cstdint>

namespace tavilune::app::KeyTags {

inline constexpr int64_t ownEvent = 0x54564C31;  // "TVL1"
inline constexpr int64_t replay = 0x54564C32;    // "TVL2"

}  // namespace tavilune::app::KeyTags
