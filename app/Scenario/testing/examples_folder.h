// The repository's examples folder, found from wherever the tests run.
#pragma once

#include <filesystem>

namespace tavilune::app::scenario {

inline std::filesystem::path examplesFolder() {
  for (auto dir = std::filesystem::current_path(); dir.has_parent_path(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "examples") && std::filesystem::exists(dir / "app")) {
      return dir / "examples";
    }
    if (dir == dir.parent_path()) break;
  }
  return {};
}

}  // namespace tavilune::app::scenario
