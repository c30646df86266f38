/*
 * Fills the composition root's platform from one simulated desktop, plus a journal, an error
 * stream and the process's art bundle. Almost everything is borrowed from the desktop, so two
 * platforms taken from the same one see the same simulated system.
 */
#include "app/Controllers/simulated_platform.h"

#include "paper/Theme/art_bundle.h"
#include "platform/sim/pop_up_button.h"

namespace tavilune::app {

AppState::Platform simulatedPlatform(platform::sim::Desktop& desktop, kit::Journal& journal,
                                     std::ostream& errors) {
  // Designated initialisers must follow the order in which the struct declares its fields, so a
  // new entry goes in its declared place. The error stream cannot be copied and is referred to, so
  // it must outlive the platform. The view factory is made anew at each call, over the desktop's
  // general pasteboard. Fields not named here, such as the version, keep their defaults until the
  // caller sets them.
  return {.executor = desktop.executor(),
          .files = desktop.files(),
          .defaults = desktop.defaults(),
          .localNotifications = desktop.localNotifications(),
          .loginItem = desktop.loginItem(),
          .workspace = desktop.workspace(),
          .application = desktop.application(),
          .system = desktop.system(),
          .accessibility = desktop.accessibility(),
          .keyboardLayout = desktop.keyboardLayout(),
          .pasteboards = desktop.pasteboards(),
          .fileProbe = desktop.fileProbe(),
          .keys = desktop.keyEvents(),
          .hotKeys = desktop.hotKeys(),
          .sleepWake = desktop.sleepWake(),
          .imageSource = desktop.imageSource(),
          .uniformTypes = desktop.uniformTypes(),
          .icons = desktop.icons(),
          .windowServer = desktop.windowServer(),
          .screens = desktop.screens(),
          .panelAnimations = desktop.panelAnimations(),
          .mouse = desktop.pointer(),
          .menuPopUps = desktop.menuPopUps(),
          .eventMonitors = desktop.eventMonitors(),
          .drags = desktop.dragSessions(),
          .ourWindows = desktop.ourWindows(),
          .appearance = desktop.appearance(),
          .dialogs = desktop.dialogs(),
          .screenStills = desktop.screenStills(),
          .viewFactory = std::make_shared<platform::sim::ViewFactory>(&desktop.pasteboards().general()),
          .dataDetector = desktop.dataDetector(),
          .journal = journal,
          .errors = errors,
          .artBundle = paper::processArtBundle()};
}

}  // namespace tavilune::app
