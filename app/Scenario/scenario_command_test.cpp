// The executable's scenario commands: the built-in scenario, files, the
// shell, and the statuses that tell them apart.
#include "app/Scenario/scenario_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Scenario/main_job.h"
#include "app/Scenario/testing/examples_folder.h"
#include "app/Scenario/testing/quiet_application.h"

namespace tavilune::app::scenario {
namespace {

// One run of the command with a desktop, an application and streams of its own, so the output of
// one case never reaches another. The desktop must stay declared before the application, which
// takes the desktop's clock while the members are initialized.
struct Command {
  platform::sim::Desktop desktop;
  QuietApplication application{desktop.clock()};
  std::istringstream in;
  std::ostringstream out, err;

  // No pictures folder is passed, so the default of none applies.
  int operator()(const std::vector<std::string>& args, std::string input = "") {
    in.str(std::move(input));
    return runScenarioCommand(args, desktop, application, in, out, err);
  }
};

std::filesystem::path examples() {
  return examplesFolder();
}

TEST(ScenarioCommand, FilesRunAndUnreadableOnesSayWhere) {
  // The folder's name is fixed, so the files are written anew on each run and the folder is
  // removed at the end.
  const auto dir = std::filesystem::temp_directory_path() / "tavilune-scenario-command";
  std::filesystem::create_directories(dir);
  const auto good = (dir / "good.scenario").string();
  const auto bad = (dir / "bad.scenario").string();
  std::ofstream(good)
      << "launch Mail with fields \"Name\"\ntype \"hi\"\nexpect field \"Name\" is \"hi\"\n";
  std::ofstream(bad) << "launch Mail\n\nfly away\n";

  Command passing;
  EXPECT_EQ(passing({"run", good}), 0) << passing.out.str();
  Command unreadable;
  EXPECT_EQ(unreadable({"run", bad}), 2);
  EXPECT_TRUE(unreadable.err.str().starts_with(bad + ":3: expected a step (launch, "));
  EXPECT_TRUE(unreadable.err.str().ends_with("found \"fly\"\n")) << unreadable.err.str();
  EXPECT_TRUE(unreadable.out.str().empty()) << "nothing runs from a scenario that cannot be read";
  Command missing;
  // The file is never written, so this is the status of a file that does not open.
  EXPECT_EQ(missing({"run", (dir / "none.scenario").string()}), 2);
  Command usage;
  EXPECT_EQ(usage({"fly"}), 2);
  EXPECT_EQ(usage.err.str(), "usage: tavilune [run [--virtual] FILE | shell]\n");
  Command onVirtualTime;
  // The desktop here is built without asking desktopModeFor, so this line shows only that the
  // three arguments are accepted and the file runs. The mode they select is checked on its own
  // below.
  EXPECT_EQ(onVirtualTime({"run", "--virtual", good}), 0) << onVirtualTime.out.str();
  EXPECT_EQ(desktopModeFor({"run", "--virtual", good}), platform::sim::Desktop::Mode::Stepped);
  EXPECT_EQ(desktopModeFor({"run", good}), platform::sim::Desktop::Mode::Live);
  EXPECT_EQ(desktopModeFor({}), platform::sim::Desktop::Mode::Live);
  std::filesystem::remove_all(dir);
}

TEST(ScenarioCommand, ShellGoesOnAfterAMistakeAndReportsIt) {
  Command shell;
  const int status = shell({"shell"},
                           "launch Mail with fields \"Name\"\njump\ntype \"ok\"\n"
                           "expect field \"Name\" is \"ok\"\n");
  // The status stays 1 although the steps after "jump" pass: one unreadable line marks the whole
  // session.
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(shell.err.str().starts_with("line 2: expected a step (")) << shell.err.str();
  EXPECT_TRUE(shell.err.str().ends_with("found \"jump\"\n")) << shell.err.str();
  EXPECT_NE(shell.out.str().find("line 4: expect field \"Name\" is \"ok\""), std::string::npos);
  // No step failed, so the status of 1 above comes from the unreadable line alone.
  EXPECT_EQ(shell.out.str().find("FAILED"), std::string::npos);

  Command clean;
  EXPECT_EQ(clean({"shell"}, "launch Notes\n# nothing else\n"), 0);
}

TEST(ScenarioCommand, BuiltInAndExampleScenariosRead) {
  // The scenario is only parsed here, not run.
  EXPECT_TRUE(std::holds_alternative<Scenario>(parseScenario(mainJobScenario("main-job.png"))));
  const auto dir = examples();
  // Iterating over an empty path would throw, so the test stops here with a clear failure instead.
  ASSERT_FALSE(dir.empty());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".scenario") continue;
    ++files;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = parseScenario(text.str());
    EXPECT_TRUE(std::holds_alternative<Scenario>(parsed)) << entry.path();
  }
  // Without a lower bound the test would pass on a folder with no scenarios in it, having checked
  // nothing.
  EXPECT_GE(files, 3);
}

TEST(ScenarioCommand, TheMacsOwnPasteExampleRunsOnTheDesktopAlone) {
  // With the Flow off the application takes no part, so this example passes
  // with any application behind it.
  Command command;
  EXPECT_EQ(command({"run", (examples() / "without_the_flow.scenario").string()}), 0)
      << command.out.str();
}

}  // namespace
}  // namespace tavilune::app::scenario
