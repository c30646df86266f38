// The person's mouse and wheel over our panels, and drags of data from
// another application: presses go to the front panel under the pointer that
// takes the mouse (past panels that ignore it; nowhere of ours when none is
// there); the drags and the release go to the panel that saw the press.
// The pressed buttons and the press counters are the key events' own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/mouse.h"
#include "platform/pointer_events.h"
#include "platform/sim/key_events.h"
#include "platform/sim/windows.h"

namespace tavilune::platform::sim {

class Pointer final : public Mouse {
 public:
  Pointer(WindowServer& server, KeyEvents& keys, Clock& clock);

  Point location() const override { return location_; }
  std::optional<Subscription> monitorOtherApplicationsPresses(
      std::function<void(MouseButton)> pressed) override;
  // The system refuses new monitors.
  void refuseMonitors(bool refuse) { refuseMonitors_ = refuse; }
  // The pointer moves with no button down.
  void moveTo(Point to) { moved(to); }
  // The cursor set last: the one the view under the pointer sets, recorded
  // at every move, press, drag and release (the arrow over none of ours).
  Cursor cursor() const { return cursor_; }

  // Points are on the screen, y up. Each answers whether a panel of ours took it.
  bool down(Point at, MouseButton button = MouseButton::left);
  bool drag(Point to);
  bool up(Point at);
  // The button comes up without its release reaching any window.
  void loseRelease();
  // A wheel turn in points, or in the notches of a wheel that clicks.
  bool scroll(Point at, double dx, double dy);
  bool scrollLines(Point at, double dx, double dy);
  // How many presses fell past our panels to whatever lies beneath.
  int64_t pressesMissed() const { return missed_; }
  // Told of each press that no panel of ours is under, at its screen point
  // (y up), for the other application's window beneath.
  void setPressBeneath(std::function<void(Point)> pressed) { pressBeneath_ = std::move(pressed); }

  // Another application drags the drag pasteboard's items, allowing the
  // operations of `mask` (`DragOperation` bits).
  void beginForeignDrag(platform::Pasteboard& dragPasteboard, uint32_t mask);
  // The operation the panel under the pointer answers; none outside ours or
  // when its view takes none of the dragged types.
  DragOperation dragOver(Point to);
  // Drops where the pointer is: whether the destination took it.
  bool drop();
  // The drag ends outside every window.
  void abandonDrag();

  // What the accessibility system finds at a point over our panels.
  std::shared_ptr<AccessibleElement> accessibilityHit(Point at) const;

 private:
  struct Drag {
    platform::Pasteboard* pasteboard = nullptr;
    uint32_t mask = 0;
    int64_t sequence = 0;
    std::weak_ptr<Panel> over;
    DragOperation answered = DragOperation::none;
    Point at{};
  };

  void moved(Point to);
  MouseEvent event(MouseEvent::Type type, const Panel& panel, Point onScreen, int64_t button) const;
  bool deliver(const std::shared_ptr<Panel>& panel, const MouseEvent& e);
  bool wheel(Point at, double dx, double dy, bool precise);
  DraggingInfo info(const Panel& panel) const;
  bool takesDrag(Panel& panel) const;

  WindowServer& server_;
  KeyEvents& keys_;
  Clock& clock_;
  std::weak_ptr<Panel> pressed_;
  std::optional<MouseButton> button_;
  int64_t missed_ = 0;
  std::function<void(Point)> pressBeneath_;
  Point location_{};
  Cursor cursor_ = Cursor::arrow;
  bool refuseMonitors_ = false;
  int64_t nextMonitor_ = 0;
  std::shared_ptr<std::map<int64_t, std::function<void(MouseButton)>>> monitors_ =
      std::make_shared<std::map<int64_t, std::function<void(MouseButton)>>>();
  int64_t clicks_ = 0;
  std::optional<Drag> drag_;
  int64_t dragSequence_ = 0;
};

}  // namespace tavilune::platform::sim
