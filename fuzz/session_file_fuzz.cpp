// Any bytes found as the session file at launch are either restored, the file
// staying, or refused with nothing restored and the file no longer in the
// way (kept aside, or removed when empty). Never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/Services/flow_session_store.h"
#include "base/check.h"
#include "platform/sim/desktop.h"

namespace {

using namespace tavilune;

core::SettingsData settings() {
  core::SettingsData s;
  s.max_items = 500;
  s.max_memory_bytes = 100ull << 20;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One desktop for the run: its folder is made once, not for every input.
  static platform::sim::Desktop desktop;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto engine = core::TaviluneEngine::create(settings());
  app::FlowSessionStore store({.engine = engine,
                               .fileName = std::string(app::FlowSessionStore::fileName),
                               .files = desktop.files(),
                               .executor = desktop.executor(),
                               .localNotifications = desktop.localNotifications()});
  const auto folder = store.fileURL().parent_path();
  TAVILUNE_CHECK(!desktop.files().createFolders(folder, app::FlowSessionStore::folderMode));
  TAVILUNE_CHECK(!desktop.files().writeAtomically(store.fileURL(), bytes, 0600));

  if (store.restoreIfExists()) {
    TAVILUNE_CHECK(desktop.files().exists(store.fileURL()));
  } else {
    TAVILUNE_CHECK(!desktop.files().exists(store.fileURL()));
    TAVILUNE_CHECK(engine->status().total == 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
