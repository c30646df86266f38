// Flags, writes and the reset of the interface preferences.
#include "app/Interface/paper_preferences.h"

namespace tavilune::app {

bool PaperPreferences::flag(Key key, bool fallback) const {
  const std::string_view name = keys.name(key);
  // Presence is asked first, so a stored false or 0 is returned as false and does not give way to
  // the fallback.
  if (!defaults_.object(name)) return fallback;
  return defaults_.boolean(name);
}

void PaperPreferences::store(std::optional<platform::PreferenceValue> value, Key key) {
  // Listeners told here still read the old value, as the database is touched only afterwards.
  announce();
  if (value) {
    defaults_.set(keys.name(key), std::move(*value));
  } else {
    defaults_.remove(keys.name(key));
  }
}

void PaperPreferences::reset() {
  announce();
  for (Key key : keys.values()) {
    if (key != Key::firstLaunchSeen) defaults_.remove(keys.name(key));
  }
}

}  // namespace tavilune::app
