// From the core's value kinds of a text to the kinds a field may ask for.
#pragma once

#include <string_view>
#include <vector>

#include "kit/Destination/fit_kind.h"

namespace tavilune::app {

struct FitsBridge {
  // The kinds the whole text may be, likeliest first; a kind the application
  // has no name for counts as text, and nothing is left out.
  static std::vector<kit::FitKind> kinds(std::string_view text);
};

}  // namespace tavilune::app
