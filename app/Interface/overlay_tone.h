// Keeps an overlay's drawing panel in the light or dark appearance of the
// bar's look, following every change of it; with no look chosen the panel
// follows the system's.
#pragma once

#include <memory>
#include <optional>

#include "app/Interface/notif_look_watch.h"
#include "platform/panels.h"
#include "platform/published.h"

namespace tavilune::app {

class OverlayTone {
 public:
  // Over `look`, or without one over a watch of its own on the application's
  // preferences, no look asked.
  OverlayTone(NotifLookWatch* look, PaperPreferences& preferences);
  OverlayTone(const OverlayTone&) = delete;
  OverlayTone& operator=(const OverlayTone&) = delete;

  // From now on `window` wears the bar's tone; it takes the present one at
  // once. One window at a time: a second dressing replaces the first.
  void dress(const std::shared_ptr<platform::Panel>& window);

 private:
  std::unique_ptr<NotifLookWatch> own_;
  NotifLookWatch& look_;
  std::optional<platform::Subscription> change_;
};

}  // namespace tavilune::app
