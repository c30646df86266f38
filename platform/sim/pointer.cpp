/*
 * Turns simulated mouse input into calls on the responders of our panels. A press looks up the
 * panel under the pointer and remembers it with its button, so that later drags and the release go
 * there wherever the pointer is; a wheel turn looks the panel up afresh. A press over no panel is
 * told to the key events, the monitors and the callback for what lies beneath. Drags from another
 * application keep separate state, opened by `beginForeignDrag`, moved by `dragOver` and closed by
 * `drop` or `abandonDrag`.
 */
#include "platform/sim/pointer.h"

#include <algorithm>

#include "platform/pasteboard.h"
#include "platform/sim/drag_routing.h"

namespace tavilune::platform::sim {

namespace {

// Can be null for a view without pointer handling, which `moved`, `deliver` and `accessibilityHit`
// check for.
PointerResponder* responder(Panel& panel) {
  return panel.contentView().pointerResponder();
}

int64_t buttonNumber(MouseButton button) {
  return button == MouseButton::left ? 0 : button == MouseButton::right ? 1 : 2;
}

}  // namespace

Pointer::Pointer(WindowServer& server, KeyEvents& keys, Clock& clock)
    : server_(server), keys_(keys), clock_(clock) {}

// The cursor comes from the panel under the pointer, even while a drag is being delivered to
// another one.
void Pointer::moved(Point to) {
  location_ = to;
  const auto panel = server_.panelAt(to);
  const PointerResponder* r = panel ? responder(*panel) : nullptr;
  cursor_ = r ? r->cursor() : Cursor::arrow;
}

MouseEvent Pointer::event(MouseEvent::Type type, const Panel& panel, Point onScreen,
                          int64_t button) const {
  return {.type = type,
          .location = panel.fromScreen(onScreen),
          .timestamp = clock_.uptimeSeconds(),
          .windowNumber = panel.windowNumber(),
          .buttonNumber = button,
          .clickCount = clicks_};
}

// True means that a responder was called, not that it did anything with the event.
bool Pointer::deliver(const std::shared_ptr<Panel>& panel, const MouseEvent& e) {
  PointerResponder* r = panel ? responder(*panel) : nullptr;
  if (!r) return false;
  switch (e.type) {
    case MouseEvent::Type::leftMouseDown:
      r->mouseDown(e);
      break;
    case MouseEvent::Type::leftMouseDragged:
      r->mouseDragged(e);
      break;
    case MouseEvent::Type::leftMouseUp:
      r->mouseUp(e);
      break;
    case MouseEvent::Type::rightMouseDown:
      r->rightMouseDown(e);
      break;
    case MouseEvent::Type::otherMouseDown:
      r->otherMouseDown(e);
      break;
    case MouseEvent::Type::scrollWheel:
      r->scrollWheel(e);
      break;
    case MouseEvent::Type::rightMouseUp:
      return false;
  }
  return true;
}

// Our application is never the active one, so a press reaches a view only
// when it takes the first mouse.
bool Pointer::down(Point at, MouseButton button) {
  // The key events learn of the button before any view or monitor runs, so a handler that asks
  // them finds it pressed.
  keys_.mouseButton(button, true);
  moved(at);
  button_ = button;
  ++clicks_;
  auto panel = server_.panelAt(at);
  // Stored even when there is no panel, so that an earlier press's panel is forgotten.
  pressed_ = panel;
  if (!panel) {
    // The press goes to whatever application lies beneath, which takes the
    // keyboard from a panel of ours.
    if (auto key = server_.keyPanel()) key->resignKey();
    // Iterates over a copy, because a monitor may end its own subscription while it is called,
    // which erases from the shared map.
    const auto monitors = *monitors_;
    for (const auto& [id, pressed] : monitors) pressed(button);
    keys_.heardElsewhere(button == MouseButton::left    ? MonitoredEvent::Kind::leftMouseDown
                         : button == MouseButton::right ? MonitoredEvent::Kind::rightMouseDown
                                                        : MonitoredEvent::Kind::otherMouseDown);
    if (pressBeneath_) pressBeneath_(at);
  }
  if (!panel || !panel->contentView().acceptsFirstMouse()) {
    // Counts presses on a view that refuses the first mouse as well as those beside all our
    // panels.
    ++missed_;
    return false;
  }
  const MouseEvent::Type type = button == MouseButton::left    ? MouseEvent::Type::leftMouseDown
                              : button == MouseButton::right ? MouseEvent::Type::rightMouseDown
                                                             : MouseEvent::Type::otherMouseDown;
  return deliver(panel, event(type, *panel, at, buttonNumber(button)));
}

// Only the primary button's drags and release are delivered, and only while
// the window that saw the press is still on the screen.
bool Pointer::drag(Point to) {
  // The location and cursor follow the pointer even when no panel gets the drag.
  moved(to);
  auto panel = pressed_.lock();
  if (button_ != MouseButton::left || !panel || !panel->isVisible()) return false;
  return deliver(panel, event(MouseEvent::Type::leftMouseDragged, *panel, to, 0));
}

bool Pointer::up(Point at) {
  moved(at);
  // Panel and button are copied out and the state cleared before anything is called, so a handler
  // of the release already finds the press over.
  auto panel = pressed_.lock();
  const auto button = button_;
  pressed_.reset();
  button_.reset();
  if (button) keys_.mouseButton(*button, false);
  // Reached with no panel when the press fell on none of ours, or when its panel has been
  // destroyed since.
  if (button == MouseButton::left && !panel) keys_.heardElsewhere(MonitoredEvent::Kind::leftMouseUp);
  if (button != MouseButton::left || !panel || !panel->isVisible()) return false;
  return deliver(panel, event(MouseEvent::Type::leftMouseUp, *panel, at, 0));
}

void Pointer::loseRelease() {
  // Without this the key events would go on holding the button as pressed.
  if (button_) keys_.mouseButton(*button_, false);
  pressed_.reset();
  button_.reset();
}

bool Pointer::wheel(Point at, double dx, double dy, bool precise) {
  auto panel = server_.panelAt(at);
  if (!panel) return false;
  MouseEvent e = event(MouseEvent::Type::scrollWheel, *panel, at, 0);
  e.scrollingDeltaX = dx;
  e.scrollingDeltaY = dy;
  e.hasPreciseScrollingDeltas = precise;
  return deliver(panel, e);
}

bool Pointer::scroll(Point at, double dx, double dy) {
  return wheel(at, dx, dy, true);
}

bool Pointer::scrollLines(Point at, double dx, double dy) {
  // Notches become points here, and the false flag tells the view that they are not precise
  // deltas.
  return wheel(at, dx * pointsPerLine, dy * pointsPerLine, false);
}

std::optional<Subscription> Pointer::monitorOtherApplicationsPresses(
    std::function<void(MouseButton)> pressed) {
  if (refuseMonitors_) return std::nullopt;
  const int64_t id = nextMonitor_++;
  (*monitors_)[id] = std::move(pressed);
  // The weak pointer lets a subscription outlive this object: ending it then does nothing.
  return Subscription([weak = std::weak_ptr(monitors_), id] {
    if (auto monitors = weak.lock()) monitors->erase(id);
  });
}

void Pointer::beginForeignDrag(platform::Pasteboard& dragPasteboard, uint32_t mask) {
  // A drag still under way ends first, so its view hears an exit before the next drag can enter.
  abandonDrag();
  // The pasteboard is held by address only and must outlive the drag.
  drag_ = Drag{.pasteboard = &dragPasteboard, .mask = mask, .sequence = ++dragSequence_, .over = {}};
}

// Needs a drag under way: callers check `drag_` first.
DraggingInfo Pointer::info(const Panel& panel) const {
  return {.location = panel.fromScreen(drag_->at),
          .pasteboard = drag_->pasteboard,
          .sourceOperationMask = drag_->mask,
          .sequenceNumber = drag_->sequence};
}

// A view hears a drag only when it registered one of the types dragged.
bool Pointer::takesDrag(Panel& panel) const {
  return dragResponder(panel, *drag_->pasteboard) != nullptr;
}

DragOperation Pointer::dragOver(Point to) {
  location_ = to;
  if (!drag_) return DragOperation::none;
  drag_->at = to;
  auto panel = server_.panelAt(to);
  // A panel that takes none of the types counts as no panel, so moving onto it also makes the
  // previous one hear an exit.
  if (panel && !takesDrag(*panel)) panel.reset();
  auto previous = drag_->over.lock();
  // Moving from panel A to B, A hears the exit before B hears the entry; the next move within B is
  // an update. A previous panel that has been destroyed hears nothing.
  if (previous && previous != panel) {
    const DraggingInfo left = info(*previous);
    responder(*previous)->draggingExited(&left);
  }
  drag_->over = panel;
  if (!panel) {
    drag_->answered = DragOperation::none;
    return drag_->answered;
  }
  auto* r = responder(*panel);
  drag_->answered =
      previous == panel ? r->draggingUpdated(info(*panel)) : r->draggingEntered(info(*panel));
  return drag_->answered;
}

bool Pointer::drop() {
  if (!drag_) return false;
  auto panel = drag_->over.lock();
  const DragOperation answered = drag_->answered;
  bool taken = false;
  // Goes by the answer to the last `dragOver` and does not ask again. A view that answered none
  // hears an exit instead of a drop, and a drop before any `dragOver` finds no panel and is not
  // taken.
  if (panel && answered != DragOperation::none) {
    taken = responder(*panel)->performDragOperation(info(*panel));
  } else if (panel) {
    const DraggingInfo left = info(*panel);
    responder(*panel)->draggingExited(&left);
  }
  drag_.reset();
  return taken;
}

void Pointer::abandonDrag() {
  if (!drag_) return;
  // The exit carries no drag information here, unlike the exits in `dragOver` and `drop`.
  if (auto panel = drag_->over.lock()) responder(*panel)->draggingExited(nullptr);
  drag_.reset();
}

std::shared_ptr<AccessibleElement> Pointer::accessibilityHit(Point at) const {
  auto panel = server_.panelAt(at);
  if (!panel) return nullptr;
  auto* r = responder(*panel);
  // The point is passed on in screen coordinates, where mouse events carry the panel's own.
  return r ? r->accessibilityHit(at) : nullptr;
}

}  // namespace tavilune::platform::sim
