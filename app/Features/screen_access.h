// Whether the screen-picture reader may read the screen: the system's Screen
// Recording answer, read without asking.
#pragma once

#include <optional>

#include "platform/system.h"

namespace tavilune::app {

class ScreenAccess {
 public:
  explicit ScreenAccess(const platform::System& system) : system_(system) {}
  bool isAllowed() const { return system_.preflightScreenCaptureAccess(); }

 private:
  const platform::System& system_;
};

// What the checks say of Screen Recording: allowed, refused once the system
// asked, or none while it never asked.
inline std::optional<bool> screenRecordingAnswer(bool allowed, bool wasAsked) {
  if (allowed) return true;
  if (wasAsked) return false;
  return std::nullopt;
}

}  // namespace tavilune::app
