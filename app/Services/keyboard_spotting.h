// Where the keyboard focus is now, for a Fill Forward run to compare with
// where it started.
#pragma once

#include <optional>

#include "kit/Interface/forward_guard.h"

namespace tavilune::app {

class KeyboardSpotting {
 public:
  virtual ~KeyboardSpotting() = default;
  // None when no application is in front; `isText` false when the focus is
  // not in a text field or cannot be read.
  virtual std::optional<kit::ForwardSpot> spot() = 0;
};

}  // namespace tavilune::app
