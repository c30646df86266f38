// Who holds secure keyboard entry: none while it is off, otherwise the holder's
// name, empty when the holder cannot be named.
#pragma once

#include <optional>
#include <string>

#include "platform/system.h"
#include "platform/workspace.h"

namespace tavilune::kit {

struct SecureInput {
  static std::optional<std::string> holder(const platform::System& system,
                                           const platform::Workspace& workspace);
};

}  // namespace tavilune::kit
