// The displays attached to the machine and their frames in global coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace tavilune::platform {

struct Display {
  uint32_t id = 0;
  Rect frame{};
  // The display's UUID as text, the same across launches and reconnections;
  // none when the system gives none.
  std::optional<std::string> uuid{};
  // The frame less the menu bar and the Dock.
  Rect visible{};
  // The display with the key window.
  bool isMain = false;
  friend bool operator==(const Display&, const Display&) = default;
};

class Screens {
 public:
  virtual ~Screens() = default;
  // The active displays in the system's order, the one with the menu bar
  // first; none when the system cannot list them.
  virtual std::optional<std::vector<Display>> activeDisplays() const = 0;
};

}  // namespace tavilune::platform
