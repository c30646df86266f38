// The editing chords the find field answers itself, since the application
// has no Edit menu to take them: ⌘V, ⌘C, ⌘X and ⌘A go to the first responder.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/view.h"

namespace tavilune::kit {

struct FindKeys {
  enum class Edit { paste, copy, cut, selectAll };

  // `flags` are the event's modifier flags (`platform::EventFlags` bits),
  // `characters` what the key types without modifiers. Command alone, with
  // Caps Lock, the Function key and the numeric pad's flag left out of the
  // comparison: they say how the key was typed, not which chord it is.
  static std::optional<Edit> edit(uint64_t flags, std::string_view characters);
  // The find field's key equivalents: the chord's edit sent to `window`'s
  // first responder (and on up its superviews); answers whether one did it.
  // Any other key is left to the field.
  static bool send(const platform::KeyPress& key, platform::Window& window);
};

}  // namespace tavilune::kit
