// Drags out of our windows on the simulated desktop: the person moves the
// drag over our panels (which hear it as any drag of the types they
// registered) or over another application's window, whose behaviour a test
// sets: it takes the drop, refuses it, or the drag is cancelled there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/drag_source.h"
#include "platform/sim/windows.h"

namespace tavilune::platform::sim {

class DragSessions final : public platform::DragSessions {
 public:
  enum class Destination { takes, refuses, cancels };

  DragSessions(WindowServer& server, platform::Pasteboard& drag) : server_(server), drag_(drag) {}

  bool beginDraggingSession(std::vector<PasteboardItem> items, Rect image, Point at,
                            DraggingSource& source) override;

  // What another application's window does with a drop; one that takes it
  // is handed the drag pasteboard before the source hears the end.
  void setOtherApplication(Destination destination,
                           std::function<void(platform::Pasteboard&)> receives = {}) {
    other_ = destination;
    receives_ = std::move(receives);
  }
  // The person moves the drag; answers what the destination there would do.
  DragOperation moveTo(Point at);
  // Lets go where the drag is: the source hears the end, which this answers.
  DragOperation release();
  // The drag is called off (Escape): the picture goes back where it started.
  void cancel();

  bool isDragging() const { return session_.has_value(); }
  // The picture's rectangle on the screen now.
  std::optional<Rect> image() const;
  int64_t sessions() const { return sessions_; }

 private:
  struct Session {
    DraggingSource* source = nullptr;
    Rect image{};
    Point start{};
    Point at{};
    std::weak_ptr<Panel> over{};
    bool overOthers = false;
    uint32_t mask = 0;
    DragOperation answered = DragOperation::none;
    int64_t sequence = 0;
  };
  DraggingInfo info(const Panel& panel) const;
  void leave();
  void end(DragOperation operation);

  WindowServer& server_;
  platform::Pasteboard& drag_;
  Destination other_ = Destination::takes;
  std::function<void(platform::Pasteboard&)> receives_;
  std::optional<Session> session_;
  int64_t sessions_ = 0;
};

}  // namespace tavilune::platform::sim
