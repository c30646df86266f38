/*
 * Hands the path to the workspace and returns the resolved path if the answer holds one, otherwise
 * the path it was given.
 */
#include "kit/Paste/file_path_form.h"

#include <variant>

#include "platform/file_reference.h"

namespace tavilune::kit {

std::string FilePathForm::of(std::string path, const platform::Workspace& workspace) {
  platform::FileReferenceAnswer answer = workspace.resolveFileReference(path);
  if (auto* resolved = std::get_if<platform::file_reference::Path>(&answer)) return std::move(resolved->path);
  return path;
}

}  // namespace tavilune::kit
