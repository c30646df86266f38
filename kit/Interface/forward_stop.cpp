/*
 * Turns a stop reason into its word by indexing a table, and a word back into its reason by
 * searching with that same lookup.
 */
#include "kit/Interface/forward_stop.h"

namespace tavilune::kit {
namespace {

// Position is the key: tabDidNotMove has the value 5, so its word must stay at raws[5].
constexpr std::array<std::string_view, 14> raws = {
    "person",     "frontChanged",  "windowChanged",    "notAField",    "secureField",
    "tabDidNotMove", "keyHeld",    "tabNotSent",       "permission",   "flowOff",
    "copyBeingRead", "clipboardChanged", "pasteNotSent", "flowChanged",
};

}  // namespace

std::string_view rawValue(ForwardStop stop) {
  return raws[static_cast<std::size_t>(stop)];
}

std::optional<ForwardStop> forwardStopFromRaw(std::string_view raw) {
  for (const auto stop : allForwardStops) {
    if (rawValue(stop) == raw) return stop;
  }
  return std::nullopt;
}

}  // namespace tavilune::kit
