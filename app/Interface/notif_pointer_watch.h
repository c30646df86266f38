// The pointer watched while the pile is open: on a short timer it looks where
// the pointer is and whether Escape is held, hands the pile the pointer's
// events and the carried copy its ticks, and closes the pile on a press in
// another application. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "app/Interface/notif_panel_needs.h"
#include "app/Interface/pile_input_view.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pointer_watch.h"
#include "platform/executor.h"
#include "ui/geometry.h"

namespace tavilune::app {

class NotifPointerWatch {
 public:
  // What the watch needs of the panel controller, every member required.
  struct Hooks {
    // The open pile's room on the screen; none while the pile is closed.
    std::function<const std::optional<ui::Rect>&()> openZone;
    // The pointer's events over the open pile, at this time.
    std::function<void(const kit::PilePointer::Events&, double at)> onPileEvents;
    // Escape was pressed, not held over from before.
    std::function<void()> escapePressed;
  };

  NotifPointerWatch(NotifPanelNeeds& needs, const kit::PileMetrics& metrics, PileInputView& input, Hooks hooks);
  ~NotifPointerWatch();
  NotifPointerWatch(const NotifPointerWatch&) = delete;
  NotifPointerWatch& operator=(const NotifPointerWatch&) = delete;

  // Starts watching, afresh when it watched already.
  void start();
  void stop();
  bool isWatching() const { return timer_.has_value(); }
  // An Escape held until `uptime` (seconds) is left alone.
  void ignoreEscapeUntil(double uptime) { watch_.ignoreEscapeUntil(uptime); }

 private:
  void look();

  NotifPanelNeeds& needs_;
  const kit::PileMetrics& metrics_;
  PileInputView& input_;
  const Hooks hooks_;
  kit::PointerWatch watch_;
  std::optional<platform::Timer> timer_;
  std::optional<platform::Subscription> outsideClicks_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
