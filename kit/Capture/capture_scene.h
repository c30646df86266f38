// What a capture asks its overlay to show, as one value; its frames and
// points are in accessibility coordinates (y down from the top of the
// menu-bar display).
#pragma once

#include <optional>
#include <vector>

#include "kit/Capture/capture_mark.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct CaptureScene {
  ui::Rect window{};  // the window being read
  std::vector<CaptureMark> marks{};
  // The catcher is up: the person may draw a rectangle.
  bool picking = false;
  std::optional<ui::Rect> rectangle{};  // being drawn or held
  std::optional<ui::Point> corner{};    // under the pointer while a drag runs
  // Nothing drawn and nothing caught, though the capture goes on.
  bool isHidden = false;
  friend bool operator==(const CaptureScene&, const CaptureScene&) = default;
};

}  // namespace tavilune::kit
