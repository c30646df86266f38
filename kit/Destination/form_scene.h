// What Destination Mode asks its overlay to show over another application's
// form, as one value; its frames and points are in accessibility
// coordinates (y down from the top of the menu-bar display).
#pragma once

#include <optional>
#include <vector>

#include "kit/Destination/form_mark.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct FormScene {
  ui::Rect windowFrame{};  // the window being read
  std::vector<FormMark> marks{};
  // The person picks fields: the catcher goes up over the window.
  bool isPicking = false;
  std::optional<ui::Rect> rectangle{};  // being drawn
  std::optional<ui::Point> corner{};    // of that rectangle, under the pointer
  // Nothing drawn, nothing caught, the pointer not followed.
  bool isHidden = false;
  friend bool operator==(const FormScene&, const FormScene&) = default;
};

}  // namespace tavilune::kit
