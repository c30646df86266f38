// The overlay as Destination Mode sees it: shown a scene, hidden, and
// reporting the person's pointer back. Every frame and point crossing it,
// both ways, is in accessibility coordinates (y down from the top of the
// menu-bar display).
#pragma once

#include <functional>
#include <optional>

#include "kit/Destination/form_scene.h"
#include "kit/Destination/rectangle_drag.h"
#include "ui/geometry.h"

namespace tavilune::kit {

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
