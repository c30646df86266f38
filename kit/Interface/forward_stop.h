// Why a Fill Forward run stopped. The raw value is the word journalled.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tavilune::kit {

// The implicit values 0 to 13 index the raws table, so inserting or moving an enumerator needs the
// same change there.
enum class ForwardStop {
  person,
  frontChanged,
  windowChanged,
  notAField,
  secureField,
  tabDidNotMove,
  keyHeld,
  tabNotSent,
  permission,
  flowOff,
  copyBeingRead,
  clipboardChanged,
  pasteNotSent,
  flowChanged,
};

// forwardStopFromRaw searches just this list; a reason left out would still have a word, but that
// word could not be read back.
inline constexpr std::array<ForwardStop, 14> allForwardStops = {
    ForwardStop::person,           ForwardStop::frontChanged,  ForwardStop::windowChanged,
    ForwardStop::notAField,        ForwardStop::secureField,   ForwardStop::tabDidNotMove,
    ForwardStop::keyHeld,          ForwardStop::tabNotSent,    ForwardStop::permission,
    ForwardStop::flowOff,          ForwardStop::copyBeingRead, ForwardStop::clipboardChanged,
    ForwardStop::pasteNotSent,     ForwardStop::flowChanged,
};

std::string_view rawValue(ForwardStop stop);
// The match is exact and case-sensitive; an empty or unknown word gives nullopt.
std::optional<ForwardStop> forwardStopFromRaw(std::string_view raw);

}  // namespace tavilune::kit
