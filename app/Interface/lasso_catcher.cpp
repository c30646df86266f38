/*
 * Lays a panel over a given frame and passes the drags and releases made on it to onDrag and
 * onRelease. Panel and input view are made once, by prepare or the first show, and then reused.
 * Hiding cancels a drag in progress before the panel goes, and does nothing if none was built.
 */
#include "app/Interface/lasso_catcher.h"

#include "app/Interface/notif_panel_geometry.h"
#include "kit/Destination/destination_coordinate_space.h"

namespace tavilune::app {

LassoCatcher::LassoCatcher(platform::WindowServer& windows, const platform::Screens& screens, int64_t level)
    : windows_(windows), screens_(screens), level_(level) {}

platform::Panel& LassoCatcher::build() {
  if (panel_ && input_) return *panel_;
  // Takes every press; the style's defaults never make it key.
  panel_ = windows_.makePanel(platform::PanelStyle{});
  panel_->setLevel(level_);
  input_ = std::make_shared<LassoInputView>(screens_);
  input_->onDrag = callbacks_.bind([this](ui::Rect rectangle, ui::Point corner) {
    if (onDrag) onDrag(rectangle, corner);
  });
  input_->onRelease = callbacks_.bind([this](const kit::RectangleDrag::Ended& ended) {
    if (onRelease) onRelease(ended);
  });
  panel_->setContentView(input_);
  return *panel_;
}

void LassoCatcher::prepare() { build(); }

void LassoCatcher::show(const ui::Rect& over) {
  platform::Panel& panel = build();
  using Space = kit::DestinationCoordinateSpace;
  // The frame comes in counted from the top: on a 900-point screen, y = 100 with height 400
  // becomes 900 - 100 - 400 = 400.
  const platform::Rect frame = geometry::platform(Space::cocoaFrame(over, Space::currentMappings(screens_)));
  if (panel.frame() != frame) panel.setFrame(frame, true);
  panel.setAlpha(1);
  panel.orderFront();
}

void LassoCatcher::hide() {
  if (input_) input_->drag.cancel();
  if (panel_) panel_->orderOut();
}

}  // namespace tavilune::app
