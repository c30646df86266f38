// What a hostile person may leave in the place of a file the application
// reads at launch: a link to an endless device, a named pipe with no writer.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace tavilune::app::testing {

struct HostileEntry {
  const char* name;
  // Makes the entry at the path; false when it could not be made.
  std::function<bool(const std::filesystem::path&)> make;
};

inline std::vector<HostileEntry> hostileEntries() {
  return {
      {"a link to an endless device",
       [](const std::filesystem::path& at) {
         std::error_code error;
         std::filesystem::create_symlink("/dev/zero", at, error);
         return !error;
       }},
      {"a named pipe with no writer", [](const std::filesystem::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }},
  };
}

}  // namespace tavilune::app::testing
