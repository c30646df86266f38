// The displays attached to the machine and their frames in global coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace tavilune::platform {

struct Display {
  uint32_t id = 0;
  Rect frame{};
  friend bool operator==(const Display&, const Display&) = default;
};

class Screens {
 public:
  virtual ~Screens() = default;
  // The active displays; none when the system cannot list them.
  virtual std::optional<std::vector<Display>> activeDisplays() const = 0;
};

}  // namespace tavilune::platform
