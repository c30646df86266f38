// What each permission step of the first-launch guide shows, whether the
// paste-access step exists on this Mac, and whether the guide opens at launch.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/Environment/paste_access.h"

namespace tavilune::kit {

struct FirstLaunchRules {
  enum class StepStatus : uint8_t { notAllowed, stillNotAllowed, allowed };

  static StepStatus status(bool granted, bool cameBackWithout);
  // None: the guide shows no paste-access step.
  static std::optional<StepStatus> pasteStep(PasteAccess access, bool decided, int macOS);
  static bool showsAtLaunch(bool seen) { return !seen; }
};

}  // namespace tavilune::kit
