#include "app/Services/private_folder.h"

#include <variant>

namespace tavilune::app {

std::error_code PrivateFolder::make(platform::Files& files, const std::filesystem::path& folder) {
  if (auto error = files.createFolders(folder, mode)) return error;
  const auto now = files.mode(folder);
  if (const auto* error = std::get_if<std::error_code>(&now)) return *error;
  if ((std::get<unsigned>(now) & ~mode) == 0) return {};
  const std::error_code error = files.changeMode(folder, mode);
  // A folder that is a link to one elsewhere is the person's own doing: its
  // mode is theirs, and the files still go into it.
  if (error == std::errc::too_many_symbolic_link_levels) return {};
  return error;
}

void PrivateFolder::removeLeftovers(platform::Files& files, const std::filesystem::path& file, kit::Journal* journal,
                                    std::string_view event) {
  const std::error_code error = files.removeLeftoverTemporaries(file);
  if (error && journal) journal->record(event, {{"error", error.message()}});
}

}  // namespace tavilune::app
