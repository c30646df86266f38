// Permission names by macOS major version.
#include "kit/Environment/permission_names.h"

namespace tavilune::kit {

// The first name changes from 27 on and the screen recording name from 14 on, so 15 still gives
// "Accessibility" but already the longer recording name.
PermissionNames PermissionNames::macOS(int major) {
  return {
      .first = major >= 27 ? "Device Control and Data Access" : "Accessibility",
      .inputMonitoring = "Input Monitoring",
      .pasteFromOtherApps = "Paste from Other Apps",
      .screenRecording = major >= 14 ? "Screen & System Audio Recording" : "Screen Recording",
  };
}

}  // namespace tavilune::kit
