// Opens the privacy panes of System Settings by their addresses.
#pragma once

#include <string_view>

#include "platform/workspace.h"

namespace tavilune::app {

// Hands fixed System Settings addresses to the workspace to open, one method per pane. It neither
// asks for a permission nor checks one, and the methods return nothing, so a caller cannot learn
// from them whether a pane opened.
class PermissionManager {
 public:
  static constexpr std::string_view accessibilityAddress =
      "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
  static constexpr std::string_view inputMonitoringAddress =
      "x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent";
  // Without the part after the question mark the address names no particular section.
  static constexpr std::string_view privacyAddress =
      "x-apple.systempreferences:com.apple.preference.security";
  static constexpr std::string_view screenRecordingAddress =
      "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture";

  // Only a reference is kept, so the workspace must outlive this object.
  explicit PermissionManager(platform::Workspace& workspace) : workspace_(workspace) {}

  void openSystemSettingsAccessibility() { workspace_.open(accessibilityAddress); }
  void openSystemSettingsInputMonitoring() { workspace_.open(inputMonitoringAddress); }
  void openSystemSettingsPrivacy() { workspace_.open(privacyAddress); }
  void openSystemSettingsScreenRecording() { workspace_.open(screenRecordingAddress); }

 private:
  platform::Workspace& workspace_;
};

}  // namespace tavilune::app
