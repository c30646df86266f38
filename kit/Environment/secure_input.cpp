// Secure input's holder from the session's record of its process.
#include "kit/Environment/secure_input.h"

#include <cstdint>

#include "base/idle_path.h"

namespace tavilune::kit {
TAVILUNE_IDLE_PATH std::optional<std::string> SecureInput::holder(const platform::System& system,
                                               const platform::Workspace& workspace) {
  if (!system.isSecureEventInputEnabled()) return std::nullopt;
  const auto pid = system.secureEventInputPid();
  // A pid outside the process-id range names no application.
  if (!pid || *pid < 0 || *pid > INT32_MAX) return std::string();
  const auto application = workspace.runningApplication(static_cast<int32_t>(*pid));
  if (!application || !application->name) return std::string();
  return *application->name;
}

}  // namespace tavilune::kit
