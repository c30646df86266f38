// A module stays open once opened: its libraries may keep threads and state
// that must not be unmapped under them.
#include "platform/build_module.h"

#include <dlfcn.h>

namespace tavilune::platform {

std::vector<std::filesystem::path> BuildModule::placesOf(const std::string& name,
                                                         const std::filesystem::path& built) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the list holds `built` alone, so it is never empty.
  if (!ec) out.push_back(executable.parent_path() / name);
  out.push_back(built);
  return out;
}

std::variant<void*, BuildModule::Missing> BuildModule::entry(const std::vector<std::filesystem::path>& places,
                                                             const char* entry) {
  void* module = nullptr;
  std::string tried;
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) {
      tried += (tried.empty() ? "" : "; ") + place.string() + ": not there";
      continue;
    }
    // RTLD_NOW makes an unresolved symbol fail here, while the next place can still be tried,
    // instead of at some later call. RTLD_LOCAL keeps the module's symbols from resolving those of
    // libraries loaded after it.
    module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    // Reading dlerror clears it, so its answer is kept and tested once.
    const char* why = dlerror();
    tried += (tried.empty() ? "" : "; ") + place.string() + ": " + (why ? why : "cannot be loaded");
  }
  if (!module) return Missing{"cannot be loaded (" + tried + ")"};
  // Only the module that opened is asked: if it lacks the entry, the search ends there, even with
  // places left untried.
  void* address = dlsym(module, entry);
  if (!address) return Missing{"has no " + std::string(entry)};
  return address;
}

}  // namespace tavilune::platform
