// Which paths may be opened to learn whether a file can be read: only inside
// a few quiet folders (the system's temporary folders) on their own volume.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::kit::FileOpenRule {

struct Permit {
  std::string path;  // canonical
  bool operator==(const Permit&) const = default;
};

// Absolute, without "." or ".." pieces; /tmp and /var lie behind /private.
std::optional<std::string> canonical(std::string_view path);

// `onTheVolumeOf` answers whether the chosen folder lies on the file's volume.
std::optional<Permit> permit(std::string_view path, const std::vector<std::string>& quietFolders,
                             const std::function<bool(const std::string& folder)>& onTheVolumeOf);

}  // namespace tavilune::kit::FileOpenRule
