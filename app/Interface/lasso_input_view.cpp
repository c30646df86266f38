/*
 * Turns a press, the drags after it and the release into steps of one RectangleDrag, with each
 * event's place first converted to accessibility coordinates. The two callbacks then carry the
 * result to the owner.
 */
#include "app/Interface/lasso_input_view.h"

#include "kit/Destination/destination_coordinate_space.h"
#include "platform/panels.h"

namespace tavilune::app {

ui::Point LassoInputView::point(const platform::MouseEvent& event) const {
  platform::Point onScreen = event.location;
  if (const auto* panel = dynamic_cast<const platform::Panel*>(window())) onScreen = panel->toScreen(event.location);
  using Space = kit::DestinationCoordinateSpace;
  return Space::quartzPoint({onScreen.x, onScreen.y}, Space::currentMappings(screens_));
}

void LassoInputView::mouseDown(const platform::MouseEvent& event) { drag.press(point(event)); }

void LassoInputView::mouseDragged(const platform::MouseEvent& event) {
  drag.move(point(event));
  // A move that is not yet a drag is still recorded above; only the report is held back.
  if (!drag.isDragging || !drag.start || !drag.end || !onDrag) return;
  onDrag(kit::RectangleDrag::spanned(*drag.start, *drag.end), *drag.end);
}

void LassoInputView::mouseUp(const platform::MouseEvent& event) {
  if (!onRelease) return;
  onRelease(drag.release(point(event)));
}

}  // namespace tavilune::app
