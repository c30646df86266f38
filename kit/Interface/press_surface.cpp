/*
 * Passes what a press panel catches on to the target, locking the weak pointer for each event:
 * once the target has gone, presses are dropped, drags are refused and no element is found. Only
 * mouseDown and mouseUp also reach the pool, which keeps the panel in place between the two.
 */
#include "kit/Interface/press_surface.h"

#include "kit/Interface/press_windows.h"

namespace tavilune::kit {

PressSurface::PressSurface(PressPanel& panel, std::weak_ptr<PressTarget> target,
                           std::weak_ptr<PressWindows> owner)
    : target(std::move(target)), owner(std::move(owner)), panel_(panel) {
  registerForDraggedTypes({draggedTypes.begin(), draggedTypes.end()});
}

// A press begins in this panel: the pool keeps it where it is until the press ends.
void PressSurface::mouseDown(const platform::MouseEvent& event) {
  // The pool learns of the press first, so the panel is already held if the target places regions
  // anew while handling it.
  if (auto pool = owner.lock()) pool->pressBegan(panel_);
  if (auto t = target.lock()) t->mouseDown(event, *this);
}

void PressSurface::mouseDragged(const platform::MouseEvent& event) {
  if (auto t = target.lock()) t->mouseDragged(event, *this);
}

void PressSurface::mouseUp(const platform::MouseEvent& event) {
  // The target goes first: ending the press can move or hide this panel, and the target reads the
  // location through it.
  if (auto t = target.lock()) t->mouseUp(event, *this);
  if (auto pool = owner.lock()) pool->pressEnded();
}

// Reaches the target as an other button's press and makes no holder in the pool.
void PressSurface::rightMouseDown(const platform::MouseEvent& event) {
  if (auto t = target.lock()) t->otherMouseDown(event, *this);
}

void PressSurface::otherMouseDown(const platform::MouseEvent& event) {
  if (auto t = target.lock()) t->otherMouseDown(event, *this);
}

void PressSurface::scrollWheel(const platform::MouseEvent& event) {
  if (auto t = target.lock()) t->scrollWheel(event, *this);
}

platform::DragOperation PressSurface::draggingEntered(const platform::DraggingInfo& info) {
  auto t = target.lock();
  return t ? t->draggingEntered(info, *this) : platform::DragOperation::none;
}

platform::DragOperation PressSurface::draggingUpdated(const platform::DraggingInfo& info) {
  auto t = target.lock();
  return t ? t->draggingUpdated(info, *this) : platform::DragOperation::none;
}

void PressSurface::draggingExited(const platform::DraggingInfo* info) {
  if (auto t = target.lock()) t->draggingExited(info, *this);
}

bool PressSurface::performDragOperation(const platform::DraggingInfo& info) {
  auto t = target.lock();
  return t && t->performDragOperation(info, *this);
}

std::shared_ptr<platform::AccessibleElement> PressSurface::accessibilityHit(platform::Point at) {
  auto t = target.lock();
  return t ? t->accessibilityHit(at) : nullptr;
}

}  // namespace tavilune::kit
