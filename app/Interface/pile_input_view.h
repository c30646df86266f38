// The one receiver of what the press windows catch over the bar and the open
// pile: it decides whether a primary press belongs to the closed bar (the
// bar gesture), its answer button, the open pile (the pile pointer) or
// nothing, watches a held press and a lost release, hands wheel turns and
// drags of other applications' data on, carries a copy out of the pile into
// a drag session of its own, and gives a screen reader the bar's elements. Points are in the bar window's coordinates, y down from
// its top-left corner. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Diagnostics/journal.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_pointer.h"
#include "kit/Interface/pointer_gesture.h"
#include "kit/Interface/press_target.h"
#include "platform/drag_source.h"
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/panels.h"
#include "platform/pasteboard.h"
#include "ui/accessibility_group.h"

namespace tavilune::app {

class PileInputView final : public kit::PressTarget,
                            public platform::DraggingSource,
                            public std::enable_shared_from_this<PileInputView> {
 public:
  // What a copy carried out of the pile travels in.
  struct DragOut {
    // One item per writer; the first shows the card's picture.
    std::vector<platform::PasteboardItem> items;
    // The picture's size, the margin of clear room around the card in it, and where the
    // pointer holds the card (from its top-left corner, y down).
    ui::Size image{};
    ui::EdgeInsets margin{};
    ui::Vector grab{};
  };

  // A point of the open pile (top-left origin, y down) and what is there.
  struct PileSpot {
    ui::Point point{};
    std::optional<kit::PileHit> hit{};
  };

  // What the view asks and tells; the panel controller answers each.
  struct Hooks {
    // Where a press counts as one on the closed bar.
    std::function<ui::Rect()> notifZone;
    std::function<void(const kit::PointerGesture::Events&)> onEvents;
    std::function<void(const kit::PilePointer::Events&, double)> onPileEvents;
    // None while no pile is open.
    std::function<std::optional<PileSpot>(ui::Point)> pileAt;
    std::function<void(double delta, bool precise)> onScroll;
    std::function<bool()> acceptsDrop;
    // A drop of another application's data: on the closed bar, or in the open pile.
    std::function<bool(platform::Pasteboard&, bool inPlace)> onDrop;
    // A drop held over the closed bar long enough opens the pile.
    std::function<void()> onDropHeld;
    // Another application's drag over the open pile; none when it left.
    std::function<void(std::optional<ui::Point>, platform::Pasteboard*)> onDragOver;
    // The elements a screen reader is given now.
    std::function<std::vector<ui::PresentedElement>()> elements;
    // A press on nothing: the pile point when the pile is open.
    std::function<void(std::optional<ui::Point>)> onStrayPress;
    std::function<std::optional<ui::Rect>()> notifButton;
    std::function<void()> onNotifButton;
    std::function<void()> onPressOver;
    // A copy carried at this pile point has gone past the pile's edge.
    std::function<bool(ui::Point)> hasLeftThePile;
    // What a drag of the copy with this id carries; none when it may not leave.
    std::function<std::optional<DragOut>(const std::string&)> dragOut;
    // The copy dragged out is over the pile again; none when it left again.
    std::function<void(std::optional<ui::Point>)> onDragBackOver;
    // The copy dragged out was dropped on the pile; whether it was put back.
    std::function<bool()> onDropBack;
    // The drag out ended: the copy's id and whether another application took it.
    std::function<void(const std::string&, bool taken)> onDragOutEnded;
  };

  struct Needs {
    kit::PileMetrics metrics;
    platform::Executor& executor;
    kit::Journal& journal;
    const platform::KeyEvents& keys;
    platform::DragSessions& drags;
    // The pointer on the screen, y up.
    std::function<ui::Point()> pointerOnScreen;
    // Where the view lies: the bar window.
    std::function<const platform::Panel*()> window;
    Hooks hooks;
  };

  static constexpr double lostReleaseAfter = 0.25;
  static constexpr int64_t escapeKeyCode = 53;

  explicit PileInputView(Needs needs);
  ~PileInputView() override;
  PileInputView(const PileInputView&) = delete;
  PileInputView& operator=(const PileInputView&) = delete;

  // PressTarget.
  void mouseDown(const platform::MouseEvent& event, platform::View& in) override;
  void mouseDragged(const platform::MouseEvent& event, platform::View& in) override;
  void mouseUp(const platform::MouseEvent& event, platform::View& in) override;
  void otherMouseDown(const platform::MouseEvent& event, platform::View& in) override;
  void scrollWheel(const platform::MouseEvent& event, platform::View& in) override;
  platform::DragOperation draggingEntered(const platform::DraggingInfo& info, platform::View& in) override;
  platform::DragOperation draggingUpdated(const platform::DraggingInfo& info, platform::View& in) override;
  void draggingExited(const platform::DraggingInfo* info, platform::View& in) override;
  bool performDragOperation(const platform::DraggingInfo& info, platform::View& in) override;
  std::shared_ptr<platform::AccessibleElement> accessibilityHit(platform::Point at) override;

  // DraggingSource: a copy carried out of the pile.
  uint32_t sourceOperationMask(platform::DraggingContext context) override;
  void draggingEnded(platform::Point at, platform::DragOperation operation,
                     platform::DraggingContext destination) override;
  // The id of the copy a drag session carries now.
  const std::optional<std::string>& draggedOut() const { return draggedOut_; }

  // Runs the lost-release check once, then answers whether a press is live.
  bool isPressing();
  // True when it gave up a press whose release never came.
  bool endThePressIfItsReleaseIsLost();
  // Abandons the bar gesture and the pile press.
  void cancel();
  void forgetThePile();

  kit::PointerGesture& gesture() { return gesture_; }
  kit::PilePointer& pointer() { return pointer_; }
  ui::AccessibilityGroup& accessibility() { return *group_; }

 private:
  double uptime() const;
  ui::Point here(platform::Point inSurface, platform::View& surface) const;
  void giveUpThePress(const std::string& why);
  // The shared check; true when the press was given up.
  bool releaseIsLost();
  void watchTheHold();
  void holdTick();
  void pileEvents(const kit::PilePointer::Events& events, double at);
  void barEvents(const kit::PointerGesture::Events& events);
  platform::DragOperation dragged(const platform::DraggingInfo& info, platform::View& in);
  bool isOurOwn(const platform::DraggingInfo& info) const;
  // A carried copy past the pile's edge goes to a drag session.
  void carryOutIfItLeft(ui::Point at, const platform::MouseEvent& event, platform::View& in);
  bool hand(const std::string& id, const DragOut& out, const platform::MouseEvent& event, platform::View& in);

  Needs needs_;
  kit::PointerGesture gesture_;
  kit::PilePointer pointer_;
  std::shared_ptr<ui::AccessibilityGroup> group_;
  std::optional<platform::Timer> holdTimer_;
  std::optional<platform::Timer> dropTimer_;
  std::optional<platform::Timer> exitTimer_;
  const platform::View* dragView_ = nullptr;
  bool pressIsOnNotif_ = false;
  bool pressIsOnButton_ = false;
  bool pressBegan_ = false;
  std::optional<double> foundUpAt_;
  // A copy the controller would not let out stays carried for the rest of the press.
  bool refusedOut_ = false;
  std::optional<std::string> draggedOut_;
  bool droppedBack_ = false;
};

}  // namespace tavilune::app
