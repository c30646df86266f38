// The entry point: one instance of Tavilune on the live simulated desktop.
// A second launch hands over to the running instance and ends with status 0.
#include <atomic>
#include <csignal>
#include <iostream>

#include "app/Controllers/app_delegate.h"
#include "app/Controllers/simulated_platform.h"
#include "app/Controllers/single_instance.h"
#include "platform/sim/desktop.h"

namespace {

std::atomic<bool> quitAsked{false};

extern "C" void askToQuit(int) { quitAsked.store(true); }

}  // namespace

int main() {
  using namespace tavilune;
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  auto instanceLock = app::SingleInstance::claim(desktop.workspace(), desktop.files(),
                                                 desktop.distributedNotifications());
  if (!instanceLock) return 0;

  app::AppDelegate delegate({.platform = app::simulatedPlatform(desktop, kit::Journal::shared(), std::cerr),
                             .distributed = &desktop.distributedNotifications(),
                             .statusBar = &desktop.statusBar()});
  platform::sim::Application& application = desktop.application();
  application.setDelegate(&delegate);
  std::signal(SIGINT, askToQuit);
  std::signal(SIGTERM, askToQuit);
  application.finishLaunching();

  bool terminating = false;
  desktop.run([&] {
    if (quitAsked.load() && !terminating) {
      terminating = true;
      application.terminate();
    }
    return application.exitStatus().has_value();
  });
  return *application.exitStatus();
}
