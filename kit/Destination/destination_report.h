// The application Destination Mode offers for reporting: one that showed no
// readable field, or whose fields a fill could not reach.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "kit/Destination/form_window.h"

namespace tavilune::kit {

struct DestinationReport {
  enum class What : uint8_t { sawNothing, notReached };
  FormWindow window{};
  What what = What::sawNothing;
  // Applications never offered for reporting, by bundle id.
  static const std::set<std::string>& passed() {
    static const std::set<std::string> none;
    return none;
  }
  friend bool operator==(const DestinationReport&, const DestinationReport&) = default;
};

}  // namespace tavilune::kit
