// The content of the lasso catcher's panel: it takes the first press though
// our application is never active, shows the crosshair, and turns a press,
// drags and the release into a rectangle drag in accessibility coordinates.
#pragma once

#include <functional>

#include "kit/Destination/form_metrics.h"
#include "kit/Destination/rectangle_drag.h"
#include "platform/pointer_events.h"
#include "platform/screens.h"

namespace tavilune::app {

class LassoInputView final : public platform::View, public platform::PointerResponder {
 public:
  explicit LassoInputView(const platform::Screens& screens) : screens_(screens) {}

  kit::RectangleDrag drag{kit::FormMetrics::spec().clickSlop};
  // While the drag is past its slop: the rectangle so far and the pointer.
  std::function<void(ui::Rect, ui::Point)> onDrag;
  // Once per release; without it a release is ignored and the drag stays.
  std::function<void(const kit::RectangleDrag::Ended&)> onRelease;

  bool acceptsFirstMouse() const override { return true; }
  platform::PointerResponder* pointerResponder() override { return this; }
  platform::Cursor cursor() const override { return platform::Cursor::crosshair; }

  using platform::View::mouseDown;
  void mouseDown(const platform::MouseEvent& event) override;
  void mouseDragged(const platform::MouseEvent& event) override;
  void mouseUp(const platform::MouseEvent& event) override;

 private:
  // The event's place on the screen, y down; taken as it is without a window.
  ui::Point point(const platform::MouseEvent& event) const;

  const platform::Screens& screens_;
};

}  // namespace tavilune::app
