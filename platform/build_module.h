// A module the build makes beside the executable (a library of its own that
// the application opens with `dlopen` on first use and never closes), and the
// one entry point the application calls it through.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace tavilune::platform {

class BuildModule {
 public:
  // Where the module file `name` is sought, in order: beside the running
  // executable, then `built`, where the build made it.
  static std::vector<std::filesystem::path> placesOf(const std::string& name, const std::filesystem::path& built);

  // Why no entry point was found: "cannot be loaded (…)", naming each
  // place tried and why, or "has no <entry>"; said after the module's name.
  struct Missing {
    std::string reason;
  };
  // The address of `entry` in the first of `places` that opens; a place
  // that is not there, or does not open, is passed for the next.
  static std::variant<void*, Missing> entry(const std::vector<std::filesystem::path>& places, const char* entry);
};

}  // namespace tavilune::platform
