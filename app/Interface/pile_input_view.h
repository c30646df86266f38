// The one receiver of what the press windows catch over the bar and the open
// pile: it decides whether a primary press belongs to the closed bar (the
// bar gesture), its answer button, the open pile (the pile pointer) or
// nothing, watches a held press and a lost release, hands wheel turns and
// drags of other applications' data on, and gives a screen reader the
// bar's elements. Points are in the bar window's coordinates, y down from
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
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/panels.h"
#include "platform/pasteboard.h"
#include "ui/accessibility_group.h"

namespace tavilune::app {

class PileInputView final : public kit::PressTarget, public std::enable_shared_from_this<PileInputView> {
 public:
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
  };

  struct Needs {
    kit::PileMetrics metrics;
    platform::Executor& executor;
    kit::Journal& journal;
    const platform::KeyEvents& keys;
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
};

}  // namespace tavilune::app
