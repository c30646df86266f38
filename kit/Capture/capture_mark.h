// One numbered mark over a value a capture takes, drawn on the overlay.
#pragma once

#include <string>

#include "ui/geometry.h"

namespace tavilune::kit {

struct CaptureMark {
  std::string id{};  // the value's id; the marks view keys its marks on it
  // Global top-left coordinates in a capture scene, display-local inside the marks view.
  ui::Rect frame{};
  int number = 0;  // its place in the marked list, from 1
  friend bool operator==(const CaptureMark&, const CaptureMark&) = default;
};

}  // namespace tavilune::kit
