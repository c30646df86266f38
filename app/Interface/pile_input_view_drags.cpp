// The input view as a drag source: a copy carried past the pile's edge is
// handed to a drag session, which copies towards other applications and moves
// within ours; its end tells the controller whether another application took it.
#include "app/Interface/pile_input_view.h"

#include "kit/Interface/drag_out.h"

namespace tavilune::app {

bool PileInputView::isOurOwn(const platform::DraggingInfo& info) const {
  return draggedOut_.has_value() && info.draggingSource == this;
}

void PileInputView::carryOutIfItLeft(ui::Point at, const platform::MouseEvent& event, platform::View& in) {
  const std::optional<std::string> carried = pointer_.carried();
  if (!carried || refusedOut_ || !needs_.hooks.hasLeftThePile(at)) return;
  const std::optional<DragOut> out = needs_.hooks.dragOut(*carried);
  if (!out || !hand(*carried, *out, event, in)) refusedOut_ = true;
}

bool PileInputView::hand(const std::string& id, const DragOut& out, const platform::MouseEvent& event,
                         platform::View& in) {
  const auto* surface = dynamic_cast<const platform::Panel*>(in.window());
  if (out.items.empty() || surface == nullptr) return false;
  const platform::Point p = surface->toScreen(event.location);
  // The card lies under the pointer exactly where it was held; the screen's y grows upwards.
  const platform::Rect image{p.x - out.grab.dx - out.margin.leading, p.y + out.grab.dy + out.margin.top - out.image.height,
                             out.image.width, out.image.height};
  draggedOut_ = id;
  droppedBack_ = false;
  if (!needs_.drags.beginDraggingSession(out.items, image, p, *this)) {
    draggedOut_.reset();
    return false;
  }
  // The session owns the button from here on: no lost-release check applies.
  pressBegan_ = false;
  foundUpAt_.reset();
  pileEvents(pointer_.handOver(), event.timestamp);
  return true;
}

uint32_t PileInputView::sourceOperationMask(platform::DraggingContext context) {
  return static_cast<uint32_t>(kit::DragOut::offered(context == platform::DraggingContext::withinApplication));
}

void PileInputView::draggingEnded(platform::Point, platform::DragOperation operation,
                                  platform::DraggingContext destination) {
  if (!draggedOut_) return;
  const std::string id = std::move(*draggedOut_);
  draggedOut_.reset();
  exitTimer_.reset();
  // The pile press ended with the hand-over; its release is only tidied away.
  (void)pointer_.up({0, 0}, uptime());
  const bool taken = kit::DragOut::taken(
      {.operation = operation,
       .droppedBack = droppedBack_,
       .destinationIsOtherApplication = destination == platform::DraggingContext::outsideApplication});
  droppedBack_ = false;
  needs_.hooks.onDragOutEnded(id, taken);
  needs_.hooks.onPressOver();
}

}  // namespace tavilune::app
