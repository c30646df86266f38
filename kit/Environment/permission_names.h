// The names System Settings gives the permissions, which changed between
// macOS versions; every text that names a permission takes them from here.
#pragma once

#include <string>

namespace tavilune::kit {

struct PermissionNames {
  std::string first;
  std::string inputMonitoring;
  std::string pasteFromOtherApps;
  std::string screenRecording;

  static PermissionNames macOS(int major);
  friend bool operator==(const PermissionNames&, const PermissionNames&) = default;
};

}  // namespace tavilune::kit
