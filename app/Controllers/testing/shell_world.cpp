#include "app/Controllers/testing/shell_world.h"

namespace tavilune::app::shelltest {

ShellWorld::ShellWorld() = default;

AppState::Platform ShellWorld::platform() {
  return {.executor = &desktop.executor(),
          .files = &desktop.files(),
          .defaults = &desktop.defaults(),
          .localNotifications = &desktop.localNotifications(),
          .loginItem = &desktop.loginItem(),
          .workspace = &desktop.workspace(),
          .application = &desktop.application(),
          .system = &desktop.system(),
          .accessibility = &desktop.accessibility(),
          .keyboardLayout = &desktop.keyboardLayout(),
          .journal = &journal,
          .errors = &errors,
          .version = "1.0"};
}

std::unique_ptr<AppState> ShellWorld::makeAppState() { return std::make_unique<AppState>(platform()); }

std::vector<std::string> ShellWorld::kinds() const {
  std::vector<std::string> out;
  for (const auto& e : journal.tail(4000)) out.push_back(e.kind);
  return out;
}

void ShellWorld::copy(AppState& app, const std::string& text) {
  app.store->engine().set_enabled(true);
  app.store->observeCopy({{"public.utf8-plain-text", std::vector<uint8_t>(text.begin(), text.end())}},
                         false, std::nullopt);
}

}  // namespace tavilune::app::shelltest
