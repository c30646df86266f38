#include "app/Features/session_persister.h"

#include "base/check.h"

namespace tavilune::app {
SessionPersister::SessionPersister(Needs needs)
    : sessionStore_(needs.sessionStore),
      settingsStore_(needs.settingsStore),
      executor_(needs.executor) {}

void SessionPersister::saveSoon() {
  // The setting is read when the save is asked for; switching recovery off
  // cancels a waiting save through the application state.
  if (!settingsStore_.settings().sessionRecoveryEnabled) return;
  pendingSave_ = executor_.main().startTimer(debounce, [this] {
    pendingSave_.invalidate();
    sessionStore_.save();
  });
}

void SessionPersister::flush() {
  if (hasPendingSave()) {
    cancelPendingSave();
    if (settingsStore_.settings().sessionRecoveryEnabled) sessionStore_.save();
  }
  sessionStore_.drain();
}

}  // namespace tavilune::app
