#include "kit/Interface/find_keys.h"

#include "platform/events.h"

namespace tavilune::kit {

std::optional<FindKeys::Edit> FindKeys::edit(uint64_t flags, std::string_view characters) {
  namespace bits = platform::EventFlags;
  constexpr uint64_t deviceDependent = 0xFFFF;
  constexpr uint64_t howTyped = bits::capsLock | bits::secondaryFn | bits::numericPad;
  if ((flags & ~deviceDependent & ~howTyped) != bits::command) return std::nullopt;
  if (characters.size() != 1) return std::nullopt;
  switch (characters[0]) {
    case 'v': case 'V': return Edit::paste;
    case 'c': case 'C': return Edit::copy;
    case 'x': case 'X': return Edit::cut;
    case 'a': case 'A': return Edit::selectAll;
    default: return std::nullopt;
  }
}

}  // namespace tavilune::kit
