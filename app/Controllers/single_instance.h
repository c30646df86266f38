// One running instance: a launch that cannot take the instance lock hands
// over to the instance that holds it (shows its Flow, brings it forward with
// all its windows) and ends. Holding a lock, rather than only looking at the
// running applications, keeps exactly one of two launches made at once.
#pragma once

#include <memory>
#include <string_view>

#include "platform/files.h"
#include "platform/notifications.h"
#include "platform/workspace.h"

namespace tavilune::app {

struct SingleInstance {
  static constexpr std::string_view bundleID = "com.tavilune.app";
  static constexpr std::string_view activateExistingInstance = "Tavilune.activateExistingInstance";
  static constexpr std::string_view lockFile = "Tavilune/instance.lock";

  // The lock this instance holds while it runs; none when it handed over and must exit with 0.
  static std::unique_ptr<platform::FileLock> claim(platform::Workspace& workspace,
                                                   platform::Files& files,
                                                   platform::NotificationCenter& distributed);
};

}  // namespace tavilune::app
