// The entry point: Tavilune on the live simulated desktop, driven by a
// scenario — the built-in main job, a scenario file, or steps typed in.
// A second launch hands over to the running instance and ends with status 0.
#include <iostream>
#include <string>
#include <vector>

#include "app/Controllers/single_instance.h"
#include "app/Scenario/scenario_command.h"
#include "app/Scenario/tavilune_application.h"
#include "platform/sim/desktop.h"

int main(int argc, char** argv) {
  using namespace tavilune;
  const std::vector<std::string> args(argv + 1, argv + argc);
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  auto instanceLock = app::SingleInstance::claim(desktop.workspace(), desktop.files(),
                                                 desktop.distributedNotifications());
  if (!instanceLock) return 0;

  app::scenario::grantPermissions(desktop);
  app::scenario::TaviluneApplication application(desktop, std::cerr);
  return app::scenario::runScenarioCommand(args, desktop, application, std::cin, std::cout,
                                           std::cerr);
}
