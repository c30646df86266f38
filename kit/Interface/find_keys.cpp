/*
 * Turns a key press into an editing action in two steps: edit decides from flags and characters
 * alone whether it is a chord, and send passes the matching action to the window. A false answer
 * covers both no chord and an action nobody took.
 */
#include "kit/Interface/find_keys.h"

#include "platform/events.h"

namespace tavilune::kit {

std::optional<FindKeys::Edit> FindKeys::edit(uint64_t flags, std::string_view characters) {
  namespace bits = platform::EventFlags;
  constexpr uint64_t deviceDependent = 0xFFFF;
  constexpr uint64_t howTyped = bits::capsLock | bits::secondaryFn | bits::numericPad;
  if ((flags & ~deviceDependent & ~howTyped) != bits::command) return std::nullopt;
  if (characters.size() != 1) return std::nullopt;
  // Capitals are matched too, since Caps Lock is ignored above but can still change the letter.
  switch (characters[0]) {
    case 'v': case 'V': return Edit::paste;
    case 'c': case 'C': return Edit::copy;
    case 'x': case 'X': return Edit::cut;
    case 'a': case 'A': return Edit::selectAll;
    default: return std::nullopt;
  }
}

bool FindKeys::send(const platform::KeyPress& key, platform::Window& window) {
  const auto chosen = edit(key.flags, key.characters);
  if (!chosen) return false;
  // Indexed by Edit's value, so the order must follow that enum.
  static constexpr platform::EditAction actions[] = {platform::EditAction::paste, platform::EditAction::copy,
                                                     platform::EditAction::cut, platform::EditAction::selectAll};
  return platform::sendAction(window, actions[static_cast<int>(*chosen)]);
}

}  // namespace tavilune::kit
