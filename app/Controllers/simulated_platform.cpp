#include "app/Controllers/simulated_platform.h"

namespace tavilune::app {

AppState::Platform simulatedPlatform(platform::sim::Desktop& desktop, kit::Journal& journal,
                                     std::ostream& errors) {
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
          .pasteboards = &desktop.pasteboards(),
          .fileProbe = &desktop.fileProbe(),
          .journal = &journal,
          .errors = &errors};
}

}  // namespace tavilune::app
