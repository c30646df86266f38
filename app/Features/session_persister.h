// Decides when the session file is written: one write 0.3 s after the last
// of a burst of Flow changes, while session recovery is on, and a last write
// at quit. Main thread only.
#pragma once

#include "app/Services/flow_session_store.h"
#include "app/Services/settings_store.h"
#include "platform/executor.h"

namespace tavilune::app {

class SessionPersister {
 public:
  static constexpr platform::Nanoseconds debounce{300'000'000};

  struct Needs {
    FlowSessionStore& sessionStore;
    SettingsStore& settingsStore;
    platform::Executor& executor;
  };

  explicit SessionPersister(Needs needs);
  SessionPersister(const SessionPersister&) = delete;
  SessionPersister& operator=(const SessionPersister&) = delete;

  void saveSoon();
  void flush();

  bool hasPendingSave() const { return pendingSave_.isValid(); }
  // Forgets a waiting save (before the file is deleted, so it cannot come back).
  void cancelPendingSave() { pendingSave_.invalidate(); }

  FlowSessionStore& sessionStore() const { return sessionStore_; }

 private:
  FlowSessionStore& sessionStore_;
  SettingsStore& settingsStore_;
  platform::Executor& executor_;
  platform::Timer pendingSave_;
};

}  // namespace tavilune::app
