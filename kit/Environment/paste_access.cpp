// Mapping of the pasteboard's access behaviour to the paste access.
#include "kit/Environment/paste_access.h"

namespace tavilune::kit {

std::string_view rawValue(PasteAccess access) {
  switch (access) {
    case PasteAccess::unavailable:
      return "unavailable";
    case PasteAccess::asks:
      return "asks";
    case PasteAccess::allowed:
      return "allowed";
    case PasteAccess::denied:
      return "denied";
  }
  return "unavailable";
}

PasteAccessReading readPasteAccess(int major, int minor,
                                   const std::function<int64_t()>& behaviour) {
  if (major < 15 || (major == 15 && minor < 4)) return {};
  return pasteAccessFromBehaviour(behaviour());
}

PasteAccessReading pasteAccessFromBehaviour(int64_t behaviour) {
  switch (behaviour) {
    case 1:
      return {PasteAccess::asks, true};
    case 2:
      return {PasteAccess::allowed, true};
    case 3:
      return {PasteAccess::denied, true};
    default:
      // The default behaviour, and anything newer we do not know, means macOS asks.
      return {PasteAccess::asks, false};
  }
}

}  // namespace tavilune::kit
