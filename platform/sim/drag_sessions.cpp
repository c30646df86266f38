/*
 * Runs one simulated drag at a time. beginDraggingSession fills the drag pasteboard and opens the
 * session, moveTo finds the destination and stores its answer, and release or cancel settles the
 * drag and tells the source through end. While no session is open, moves, releases and cancels do
 * nothing.
 */
#include "platform/sim/drag_sessions.h"

#include "platform/sim/drag_routing.h"

namespace tavilune::platform::sim {

namespace {

// What another application does with the operations it is offered: the
// first of copy, move, generic and link that the source allows.
DragOperation chosen(uint32_t mask) {
  for (const auto op : {DragOperation::copy, DragOperation::move, DragOperation::generic, DragOperation::link})
    if (mask & static_cast<uint32_t>(op)) return op;
  return DragOperation::none;
}

}  // namespace

bool DragSessions::beginDraggingSession(std::vector<PasteboardItem> items, Rect image, Point at,
                                        DraggingSource& source) {
  if (items.empty() || session_) return false;
  // The old contents go first, so a failed write leaves no session and uses up no sequence number,
  // but the earlier contents are not restored.
  drag_.clearContents();
  if (!drag_.writeObjects(items)) return false;
  session_ = Session{.source = &source, .image = image, .start = at, .at = at, .sequence = ++sessions_};
  return true;
}

std::optional<Rect> DragSessions::image() const {
  if (!session_) return std::nullopt;
  Rect moved = session_->image;
  // Shifted by the distance travelled, which keeps the grip: started at x 100 with the picture at
  // 90, a pointer at 600 puts the picture at 590.
  moved.x += session_->at.x - session_->start.x;
  moved.y += session_->at.y - session_->start.y;
  return moved;
}

DraggingInfo DragSessions::info(const Panel& panel) const {
  return {.location = panel.fromScreen(session_->at),
          .pasteboard = &drag_,
          .sourceOperationMask = session_->mask,
          .sequenceNumber = session_->sequence,
          .draggingSource = session_->source};
}

void DragSessions::leave() {
  if (auto previous = session_->over.lock()) {
    const DraggingInfo left = info(*previous);
    dragResponder(*previous, drag_)->draggingExited(&left);
  }
  session_->over.reset();
}

DragOperation DragSessions::moveTo(Point at) {
  if (!session_) return DragOperation::none;
  session_->at = at;
  auto panel = server_.panelAt(at);
  PointerResponder* responder = panel ? dragResponder(*panel, drag_) : nullptr;
  auto previous = session_->over.lock();
  // The old panel hears its exit before the mask below is replaced, so its info has the new
  // location but still the mask of the previous move.
  if (previous && previous != panel) leave();
  // A panel of ours that registered none of the dragged types also lands here and is answered for
  // as another application's window.
  if (!responder) {
    // Another application's window: it answers from what the source allows there.
    session_->overOthers = true;
    session_->mask = session_->source->sourceOperationMask(DraggingContext::outsideApplication);
    session_->answered = other_ == Destination::takes ? chosen(session_->mask) : DragOperation::none;
    return session_->answered;
  }
  session_->overOthers = false;
  session_->mask = session_->source->sourceOperationMask(DraggingContext::withinApplication);
  const DraggingInfo here = info(*panel);
  const DragOperation answer =
      previous == panel ? responder->draggingUpdated(here) : responder->draggingEntered(here);
  session_->over = panel;
  // An answer outside the source's mask counts as none: copy, when only move is allowed, is stored
  // as none and release will not perform it.
  session_->answered =
      (static_cast<uint32_t>(answer) & session_->mask) ? answer : DragOperation::none;
  return session_->answered;
}

DragOperation DragSessions::release() {
  if (!session_) return DragOperation::none;
  DragOperation operation = DragOperation::none;
  if (auto panel = session_->over.lock()) {
    // A panel that answered none is not asked to perform; it hears an exit instead, as does one
    // whose perform returns false.
    if (session_->answered != DragOperation::none &&
        dragResponder(*panel, drag_)->performDragOperation(info(*panel))) {
      operation = session_->answered;
    } else {
      leave();
    }
  } else if (session_->overOthers && other_ == Destination::takes) {
    operation = session_->answered;
    if (operation != DragOperation::none && receives_) receives_(drag_);
  }
  // Has to come before end, which passes this point on to the source.
  if (operation == DragOperation::none) session_->at = session_->start;
  end(operation);
  return operation;
}

void DragSessions::cancel() {
  if (!session_) return;
  leave();
  session_->at = session_->start;
  end(DragOperation::none);
}

void DragSessions::end(DragOperation operation) {
  // Works on a copy so that the session is already closed when the source is called: isDragging is
  // false by then, and the source may begin another drag from draggingEnded.
  Session ended = *session_;
  session_.reset();
  ended.source->draggingEnded(ended.at, operation,
                              ended.overOthers ? DraggingContext::outsideApplication
                                               : DraggingContext::withinApplication);
}

}  // namespace tavilune::platform::sim
