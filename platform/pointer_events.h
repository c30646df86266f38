// The pointer as our own panels receive it: mouse presses, drags, releases
// and wheel turns, drags of data from other applications, and accessibility
// hit tests, each handed to the content view of the panel under the pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view.h"

namespace tavilune::platform {

class Pasteboard;
class DraggingSource;

// A mouse event: a click on a status item as its action reads it (a
// release), or the pointer on one of our panels.
struct MouseEvent {
  enum class Type {
    leftMouseUp,
    rightMouseUp,
    leftMouseDown,
    leftMouseDragged,
    rightMouseDown,
    otherMouseDown,
    scrollWheel,
  };
  Type type = Type::leftMouseUp;
  // Event-mask bits: shift 0x20000, control 0x40000, option 0x80000, command 0x100000.
  uint64_t modifierFlags = 0;
  // In the receiving window: y down from its top-left corner, as its views' frames.
  Point location{};
  // Seconds on the uptime clock.
  double timestamp = 0;
  int64_t windowNumber = 0;
  // 0 the primary button, 1 the secondary, 2 and up the others.
  int64_t buttonNumber = 0;
  int64_t clickCount = 0;
  // A wheel turn in points, y > 0 towards the content's top; a notched wheel's
  // lines arrive already turned into points (`pointsPerLine` each), with
  // `hasPreciseScrollingDeltas` false.
  double scrollingDeltaX = 0;
  double scrollingDeltaY = 0;
  bool hasPreciseScrollingDeltas = true;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// The pointer's picture over a view.
enum class Cursor { arrow, crosshair };

// What one notched step of a wheel scrolls.
inline constexpr double pointsPerLine = 10;

// What a drop would do, as the destination answers it; bits of a mask.
enum class DragOperation : uint32_t { none = 0, copy = 1, link = 2, generic = 4, move = 16 };

// A drag of data over one of our windows.
struct DraggingInfo {
  // In the destination's window, y down from its top-left corner.
  Point location{};
  Pasteboard* pasteboard = nullptr;
  // The operations the source allows, as `DragOperation` bits.
  uint32_t sourceOperationMask = 0;
  int64_t sequenceNumber = 0;
  // The view of ours that started the drag; none for another application's.
  const DraggingSource* draggingSource = nullptr;
};

// What an accessibility hit test finds: any element a view presents.
class AccessibleElement {
 public:
  virtual ~AccessibleElement() = default;
};

// The pointer, drops and accessibility hits of a view; the defaults take nothing.
class PointerResponder {
 public:
  virtual ~PointerResponder() = default;

  virtual void mouseDown(const MouseEvent&) {}
  virtual void mouseDragged(const MouseEvent&) {}
  virtual void mouseUp(const MouseEvent&) {}
  virtual void rightMouseDown(const MouseEvent&) {}
  virtual void otherMouseDown(const MouseEvent&) {}
  virtual void scrollWheel(const MouseEvent&) {}

  virtual DragOperation draggingEntered(const DraggingInfo&) { return DragOperation::none; }
  virtual DragOperation draggingUpdated(const DraggingInfo&) { return DragOperation::none; }
  // Without an info when the drag was abandoned outside any window.
  virtual void draggingExited(const DraggingInfo*) {}
  virtual bool performDragOperation(const DraggingInfo&) { return false; }

  // At a point on the screen (y up).
  virtual std::shared_ptr<AccessibleElement> accessibilityHit(Point) { return nullptr; }

  // The cursor it sets while the pointer is over it, active or not.
  virtual Cursor cursor() const { return Cursor::arrow; }

  // The pasteboard types a drag must offer to reach this view, in order.
  const std::vector<std::string>& registeredDraggedTypes() const { return draggedTypes_; }
  void registerForDraggedTypes(std::vector<std::string> types) { draggedTypes_ = std::move(types); }

 private:
  std::vector<std::string> draggedTypes_;
};

}  // namespace tavilune::platform
