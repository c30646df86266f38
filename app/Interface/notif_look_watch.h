// The look the bar and its overlays are shown in: the one chosen in the
// settings (read as the bar's own look from the same preference), or an
// asked one that overrides it. Follows changes of the defaults database and
// publishes only when the look shown changes.
#pragma once

#include <optional>

#include "app/Interface/paper_preferences.h"
#include "kit/Interface/glass_look.h"
#include "platform/published.h"

namespace tavilune::app {

class NotifLookWatch {
 public:
  NotifLookWatch(PaperPreferences& preferences, std::optional<kit::GlassLook> asked);
  NotifLookWatch(const NotifLookWatch&) = delete;
  NotifLookWatch& operator=(const NotifLookWatch&) = delete;

  const platform::Published<kit::NotifLookShown, platform::Notify::OnChange>& shown() const { return shown_; }
  // Reads the stored look again.
  void read();
  // The stored choice as the bar's look; none for no choice or a value that
  // is not one of the four.
  static std::optional<kit::NotifLook> chosen(const PaperPreferences& preferences);

 private:
  PaperPreferences& preferences_;
  const std::optional<kit::GlassLook> asked_;
  platform::Published<kit::NotifLookShown, platform::Notify::OnChange> shown_;
  platform::Subscription change_;
};

}  // namespace tavilune::app
