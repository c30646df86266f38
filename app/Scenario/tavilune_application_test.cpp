// The main job end to end: the built-in scenario and every example run
// through the real application on the simulated desktop, on virtual time.
#include "app/Scenario/tavilune_application.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario/scenario_command.h"
#include "app/Scenario/testing/examples_folder.h"
#include "app/Services/settings_store.h"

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

// The live desktop, on the machine's clock: the clipboard watch reads on a
// thread of its own, and quit comes while it waits on a provider that never
// answers. The read gives up and the threads end before anything they use goes.
TEST(TaviluneApplication, QuitDuringAReadWhoseProviderNeverAnswersEndsCleanly) {
  using platform::sim::Desktop;
  std::ostringstream errors;
  Desktop desktop(Desktop::Mode::Live);
  grantPermissions(desktop);
  const std::string_view automatic = R"({"startFlowAutomatically":true})";
  desktop.defaults().setData(SettingsStore::settingsKey, {automatic.begin(), automatic.end()});
  auto& board = desktop.pasteboards().general();
  // The main loop looks at the conditions below often, whatever else runs.
  auto look = desktop.executor().main().startRepeatingTimer(std::chrono::milliseconds(2), [] {});
  {
    TaviluneApplication application(desktop, errors);
    application.start();
    desktop.run([&] {
      for (const auto& event : application.journal().tail(4000)) {
        if (event.kind == "flow.mode" && event.fields.at("on") == "true") return true;
      }
      return false;
    });
    board.copy({platform::sim::OfferedItem()
                    .with("public.utf8-plain-text", "text")
                    .lazy("public.rtf", platform::sim::Provider{.gives = std::nullopt})});
    desktop.run([&] { return board.readsOf("public.rtf") > 0; });
    application.quit();
    desktop.run([&] { return desktop.application().exitStatus().has_value(); });
  }
  EXPECT_EQ(desktop.application().exitStatus(), 0);
}

}  // namespace
}  // namespace tavilune::app::scenario
