#include "app/Services/keys_after.h"

#include <chrono>

namespace tavilune::app::KeysAfter {

namespace {
std::string joined(const std::string& list) {
  return list.empty() ? "none" : list;
}
void add(std::string& list, const std::string& name) {
  if (!list.empty()) list += "+";
  list += name;
}
}  // namespace

std::string names(uint64_t flags) {
  using namespace platform::EventFlags;
  std::string list;
  if (flags & command) add(list, "cmd");
  if (flags & option) add(list, "opt");
  if (flags & control) add(list, "ctrl");
  if (flags & shift) add(list, "shift");
  return joined(list);
}

std::string keysDown(const platform::KeyEvents& keys) {
  std::string list;
  for (int64_t key : modifierKeys) {
    if (keys.keyIsDown(platform::KeyStateID::hidSystem, key)) add(list, std::to_string(key));
  }
  return joined(list);
}

void report(const Services& services, std::string site, std::string key) {
  kit::Journal& journal = services.journal;
  const platform::KeyEvents& keys = services.keys;
  services.main.postAfter(std::chrono::milliseconds(50), [&journal, &keys, site = std::move(site),
                                                          key = std::move(key)] {
    journal.record("key.after",
                   {{"site", site},
                    {"key", key},
                    {"flagsAfter", names(keys.flags(platform::KeyStateID::hidSystem))},
                    {"keysAfter", keysDown(keys)},
                    {"sessionAfter", names(keys.flags(platform::KeyStateID::combinedSession))}});
  });
}

}  // namespace tavilune::app::KeysAfter
