// A file address's path as it is handed on: a file reference, which names a
// file by its identity, becomes the path the workspace resolves it to now;
// any other path, and a reference the workspace does not know, stays as read.
#pragma once

#include <string>

#include "platform/workspace.h"

namespace tavilune::kit {

struct FilePathForm {
  static std::string of(std::string path, const platform::Workspace& workspace);
};

}  // namespace tavilune::kit
