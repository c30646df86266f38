// What Destination Mode asks its overlay to show over another application's
// form, as one value, and the overlay as the mode sees it: shown a scene,
// hidden, and reporting the person's pointer back. Every frame and point
// crossing it, both ways, is in accessibility coordinates (y down from the
// top of the menu-bar display).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kit/Destination/form_mark.h"
#include "kit/Destination/rectangle_drag.h"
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

// Implemented by the overlay; the model sets the callbacks once and the
// overlay reads them each time it reports, on the main thread.
class FormOverlaying {
 public:
  virtual ~FormOverlaying() = default;
  virtual void show(const FormScene& scene) = 0;
  virtual void hide() = 0;

  // The rectangle drawn so far and the pointer.
  std::function<void(ui::Rect, ui::Point)> onDrag;
  std::function<void(const RectangleDrag::Ended&)> onRelease;
  // The pointer while the marks show outside picking.
  std::function<void(std::optional<ui::Point>)> onPoint;
};

}  // namespace tavilune::kit
