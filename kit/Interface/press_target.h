// The one receiver of everything the press windows catch: presses, drags,
// releases, wheel turns, drops and accessibility hit tests. It lives in the
// bar's window and reads each event's location through the view it came in.
#pragma once

#include <memory>

#include "platform/pointer_events.h"

namespace tavilune::kit {

class PressTarget {
 public:
  virtual ~PressTarget() = default;

  // `in` is the press surface that caught the event.
  virtual void mouseDown(const platform::MouseEvent& event, platform::View& in) = 0;
  virtual void mouseDragged(const platform::MouseEvent& event, platform::View& in) = 0;
  virtual void mouseUp(const platform::MouseEvent& event, platform::View& in) = 0;
  // A secondary or other button's press.
  virtual void otherMouseDown(const platform::MouseEvent& event, platform::View& in) = 0;
  virtual void scrollWheel(const platform::MouseEvent& event, platform::View& in) = 0;
  // The drop it would accept.
  virtual platform::DragOperation draggingEntered(const platform::DraggingInfo& info,
                                                  platform::View& in) = 0;
  virtual platform::DragOperation draggingUpdated(const platform::DraggingInfo& info,
                                                  platform::View& in) = 0;
  virtual void draggingExited(const platform::DraggingInfo* info, platform::View& in) = 0;
  // Whether the drop was taken.
  virtual bool performDragOperation(const platform::DraggingInfo& info, platform::View& in) = 0;
  // The element at a point on the screen, or none.
  virtual std::shared_ptr<platform::AccessibleElement> accessibilityHit(platform::Point at) = 0;
};

}  // namespace tavilune::kit
