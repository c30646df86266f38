/*
 * Decides by comparing path text whether a file may be opened. permit puts the file and each quiet
 * folder through canonical, so both sides are compared in one form, and it asks onTheVolumeOf only
 * about a folder that holds the file. A file path that canonical refuses gets no permit.
 */
#include "kit/Paste/file_open_rule.h"

namespace tavilune::kit::FileOpenRule {

namespace {
// The slash test keeps "/tmpfile" from counting as below "/tmp".
bool isOrIsBelow(std::string_view path, std::string_view folder) {
  return path == folder || (path.starts_with(folder) && path.size() > folder.size() &&
                            path[folder.size()] == '/');
}
}  // namespace

std::optional<std::string> canonical(std::string_view path) {
  if (!path.starts_with('/')) return std::nullopt;
  std::string out;
  std::size_t at = 0;
  while (at < path.size()) {
    const auto end = std::min(path.find('/', at), path.size());
    const auto piece = path.substr(at, end - at);
    at = end + 1;
    // Doubled and trailing slashes give empty pieces, which are dropped.
    if (piece.empty()) continue;
    if (piece == "." || piece == "..") return std::nullopt;
    out += '/';
    out += piece;
  }
  if (out.empty()) out = "/";
  // Runs on the joined pieces, so "//tmp/a" also becomes "/private/tmp/a".
  if (isOrIsBelow(out, "/tmp")) out.insert(0, "/private");
  if (isOrIsBelow(out, "/var")) out.insert(0, "/private");
  return out;
}

std::optional<Permit> permit(std::string_view path, const std::vector<std::string>& quietFolders,
                             const std::function<bool(const std::string& folder)>& onTheVolumeOf) {
  const auto file = canonical(path);
  if (!file) return std::nullopt;
  for (const auto& candidate : quietFolders) {
    const auto folder = canonical(candidate);
    if (!folder || *folder == "/") continue;
    // The file must be longer than the folder, so the folder itself gets no permit.
    if (file->size() > folder->size() && file->starts_with(*folder) &&
        (*file)[folder->size()] == '/') {
      // The first folder that holds the file decides; later ones are not tried.
      if (!onTheVolumeOf(*folder)) return std::nullopt;
      return Permit{*file};
    }
  }
  return std::nullopt;
}

}  // namespace tavilune::kit::FileOpenRule
