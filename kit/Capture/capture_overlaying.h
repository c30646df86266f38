// The overlay as a capture sees it: shown a whole scene, hidden, and
// reporting the rectangle the person drags and its release, in
// accessibility coordinates.
#pragma once

#include <functional>

#include "kit/Capture/capture_scene.h"
#include "kit/Destination/rectangle_drag.h"
#include "ui/geometry.h"

namespace tavilune::kit {

// Implemented by the overlay; the model sets the callbacks once and the
// overlay reads them each time it reports, on the main thread.
class CaptureOverlaying {
 public:
  virtual ~CaptureOverlaying() = default;
  virtual void show(const CaptureScene& scene) = 0;
  virtual void hide() = 0;

  // The rectangle spanned so far and the pointer, its moving corner.
  std::function<void(ui::Rect, ui::Point)> onDrag;
  std::function<void(const RectangleDrag::Ended&)> onRelease;
};

}  // namespace tavilune::kit
