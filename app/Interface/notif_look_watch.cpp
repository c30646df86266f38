#include "app/Interface/notif_look_watch.h"

namespace tavilune::app {

std::optional<kit::NotifLook> NotifLookWatch::chosen(const PaperPreferences& preferences) {
  const auto look = preferences.look();
  return look ? kit::notifLookFromRaw(look->rawValue()) : std::nullopt;
}

NotifLookWatch::NotifLookWatch(PaperPreferences& preferences, std::optional<kit::GlassLook> asked)
    : preferences_(preferences),
      asked_(std::move(asked)),
      shown_(kit::NotifLookShown::shown(chosen(preferences), asked_)),
      // The subscription ends with the watch, so it never reads for a watch that is gone.
      change_(preferences.defaults().observeChanges([this] { read(); })) {}

void NotifLookWatch::read() {
  shown_.set(kit::NotifLookShown::shown(chosen(preferences_), asked_));
}

}  // namespace tavilune::app
