// The entry point: Tavilune on the simulated desktop, driven by a scenario —
// the built-in main job, a scenario file, or steps typed in; live, or on
// virtual time with "run --virtual FILE" (docs/scenarios.md).
// Each run has a fresh home, so two runs never meet and never hand over to
// each other; within a run, the "second launch" step is a launch on the same
// home while Tavilune runs: it hands over to the running one and ends.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Scenario/scenario_command.h"
#include "app/Scenario/tavilune_application.h"
#include "platform/sim/desktop.h"

namespace {

// Each run is a session of its own on a fresh desktop: the simulated person's
// files live in a temporary folder that goes when the run ends.
struct FreshHome {
  FreshHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavilune-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~FreshHome() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tavilune;
  const std::vector<std::string> args(argv + 1, argv + argc);
  FreshHome home;
  if (home.path.empty()) {
    std::cerr << "tavilune: no temporary folder for the simulated desktop\n";
    return 2;
  }
  platform::sim::Desktop desktop(app::scenario::desktopModeFor(args), home.path);
  app::scenario::grantPermissions(desktop);
  // The application takes the instance lock when it launches.
  app::scenario::TaviluneApplication application(desktop, std::cerr);
  // The main job leaves its picture of the screen where temporary files go,
  // never in the checkout and not in the home that goes with the run; a
  // scenario's own pictures go where the person ran it.
  const auto pictures = args.empty() ? std::optional(std::filesystem::temp_directory_path()) : std::nullopt;
  return app::scenario::runScenarioCommand(args, desktop, application, std::cin, std::cout, std::cerr, pictures);
}
