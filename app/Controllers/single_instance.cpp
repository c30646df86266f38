/*
 * Lets an exclusive file lock decide which launch runs: the winner gets the lock to keep, and
 * otherwise the activation request is posted, the other instance is brought forward and null is
 * returned.
 */
#include "app/Controllers/single_instance.h"

#include <variant>

namespace tavilune::app {

std::unique_ptr<platform::FileLock> SingleInstance::claim(platform::Workspace& workspace,
                                                          platform::Files& files,
                                                          platform::NotificationCenter& distributed) {
  const std::filesystem::path file = files.applicationSupport() / lockFile;
  (void)files.createFolders(file.parent_path(), 0700);
  auto taken = files.lockExclusively(file, 0600);
  if (auto* lock = std::get_if<std::unique_ptr<platform::FileLock>>(&taken)) return std::move(*lock);

  // Another instance holds it. It hears the request once it has launched.
  distributed.post(activateExistingInstance);
  const int32_t own = workspace.ownPid();
  for (const platform::RunningApplication& app : workspace.runningApplications()) {
    // This process can be listed under the same bundle identifier, so its own pid is passed over.
    if (app.bundleID == bundleID && app.pid != own) {
      workspace.activateApplication(app.pid, /*allWindows=*/true);
      break;
    }
  }
  return nullptr;
}

}  // namespace tavilune::app
