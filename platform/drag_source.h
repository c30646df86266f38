// Drags out of our windows: a session carries pasteboard items (one per
// writer) with a picture under the pointer, asks its source which
// operations it allows over each destination, and tells the source where
// and with which operation it ended.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pasteboard.h"
#include "platform/pointer_events.h"
#include "platform/view.h"

namespace tavilune::platform {

enum class DraggingContext { outsideApplication, withinApplication };

class DraggingSource {
 public:
  virtual ~DraggingSource() = default;
  // The operations (`DragOperation` bits) allowed over a destination of
  // this kind; asked again whenever the drag moves over another one.
  virtual uint32_t sourceOperationMask(DraggingContext context) = 0;
  // Where it ended on the screen (y up), what the destination did (none
  // when it was refused or cancelled) and whose window it ended over.
  virtual void draggingEnded(Point at, DragOperation operation, DraggingContext destination) = 0;
};

class DragSessions {
 public:
  virtual ~DragSessions() = default;
  // Starts a drag at `at` on the screen: the items go on the drag pasteboard
  // and the first carries the picture, at `image` on the screen (y up) when
  // the drag starts, moving with the pointer. False when there is nothing
  // to drag or a drag is already under way; `source` must outlive the session.
  virtual bool beginDraggingSession(std::vector<PasteboardItem> items, Rect image, Point at,
                                    DraggingSource& source) = 0;
};

}  // namespace tavilune::platform
