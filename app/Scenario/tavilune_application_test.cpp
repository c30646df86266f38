// The main job end to end: the built-in scenario and every example run
// through the real application on the simulated desktop, on virtual time.
#include "app/Scenario/tavilune_application.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario/scenario_command.h"
#include "app/Scenario/testing/examples_folder.h"

namespace tavilune::app::scenario {
namespace {

struct ScenarioRun {
  platform::sim::Desktop desktop;
  std::ostringstream out, err, appErrors;
  std::istringstream in;

  int operator()(const std::vector<std::string>& args) {
    grantPermissions(desktop);
    TaviluneApplication application(desktop, appErrors);
    const int status = runScenarioCommand(args, desktop, application, in, out, err);
    quitStatus = desktop.application().exitStatus();
    return status;
  }
  std::optional<int> quitStatus;
};

TEST(TaviluneApplication, TheBuiltInMainJobPassesAndQuitsCleanly) {
  ScenarioRun run;
  EXPECT_EQ(run({}), 0) << run.out.str() << run.err.str();
  EXPECT_EQ(run.quitStatus, 0);
  // The Flow came on, took three copies, delivered them and ended by itself.
  EXPECT_NE(run.out.str().find("flow.mode"), std::string::npos) << run.out.str();
}

TEST(TaviluneApplication, EveryExampleScenarioPasses) {
  const auto dir = examplesFolder();
  ASSERT_FALSE(dir.empty());
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".scenario") continue;
    ScenarioRun run;
    EXPECT_EQ(run({"run", entry.path().string()}), 0)
        << entry.path() << "\n" << run.out.str() << run.err.str();
  }
}

}  // namespace
}  // namespace tavilune::app::scenario
