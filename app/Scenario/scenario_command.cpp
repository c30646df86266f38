// Choosing the scenario to run, reading it, and the interactive shell.
#include "app/Scenario/scenario_command.h"

#include <fstream>
#include <sstream>

#include "app/Scenario/main_job.h"

namespace tavilune::app::scenario {
namespace {

// The status when nothing could be run at all: a scenario that does not parse, a file that does
// not open, or arguments that match no command. A line the shell cannot read counts as a failure
// there and gives 1 instead.
constexpr int unreadable = 2;

// Both desktopModeFor and runScenarioCommand ask this, so the desktop's mode and the way the
// arguments are read cannot disagree.
bool asksVirtualTime(const std::vector<std::string>& args) {
  return args.size() == 3 && args[0] == "run" && args[1] == "--virtual";
}

// The whole text is parsed before a runner exists, so a mistake on the last line still keeps the
// first step from running. The name only labels the error, as in "bad.scenario:3: ...".
int runText(std::string_view text, const std::string& name, platform::sim::Desktop& desktop,
            ScenarioApplication& application, std::ostream& out, std::ostream& err,
            const std::filesystem::path& pictures) {
  auto parsed = parseScenario(text);
  if (const auto* error = std::get_if<ParseError>(&parsed)) {
    err << name << ":" << error->line << ": " << error->message << "\n";
    return unreadable;
  }
  ScenarioRunner runner(desktop, application, out, pictures);
  return runner.run(std::get<Scenario>(parsed));
}

// Steps as they are typed: a line that cannot be read is reported and the
// shell goes on; the status says whether anything failed.
int runShell(platform::sim::Desktop& desktop, ScenarioApplication& application, std::istream& in,
             std::ostream& out, std::ostream& err, const std::filesystem::path& pictures) {
  // One runner serves the whole session, while the parsing is done line by line.
  ScenarioRunner runner(desktop, application, out, pictures);
  bool passed = true;
  std::string line;
  // The number grows for blank and unreadable lines too, so reports match the lines as typed.
  for (int number = 1; std::getline(in, line); ++number) {
    auto parsed = parseLine(line, number);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
      err << "line " << error->line << ": " << error->message << "\n";
      passed = false;
      continue;
    }
    // A blank line or a comment parses to an empty optional, which is neither a step nor a
    // failure.
    if (const auto& step = std::get<std::optional<Step>>(parsed)) {
      // The step stands before && so that it is performed even after an earlier failure; the other
      // way round, one failure would skip the rest.
      passed = runner.perform(*step) && passed;
    }
  }
  runner.finish();
  return passed ? 0 : 1;
}

}  // namespace

platform::sim::Desktop::Mode desktopModeFor(const std::vector<std::string>& args) {
  return asksVirtualTime(args) ? platform::sim::Desktop::Mode::Stepped
                               : platform::sim::Desktop::Mode::Live;
}

std::filesystem::path mainJobPicture(const std::filesystem::path& pictures) {
  return pictures / "tavilune-main-job.png";
}

int runScenarioCommand(const std::vector<std::string>& args, platform::sim::Desktop& desktop,
                       ScenarioApplication& application, std::istream& in, std::ostream& out,
                       std::ostream& err, const std::optional<std::filesystem::path>& pictures) {
  if (args.empty()) {
    std::optional<std::string> picture;
    std::error_code ignored;
    if (pictures) {
      picture = mainJobPicture(*pictures).string();
      // An old picture is removed first, so that finding the file after the run means this run
      // wrote it. The error code keeps a file that is not there from throwing.
      std::filesystem::remove(*picture, ignored);
    }
    const int status =
        runText(mainJobScenario(picture), "built-in scenario", desktop, application, out, err, pictures.value_or(""));
    // Checked whatever the status is, so a failed run that got as far as the picture still names
    // it.
    if (picture && std::filesystem::exists(*picture, ignored)) {
      out << "The screen during the Flow: " << *picture << "\n";
    }
    return status;
  }
  if ((args.size() == 2 && args[0] == "run") || asksVirtualTime(args)) {
    // The file is the last argument both in "run FILE" and in "run --virtual FILE".
    const std::string& name = args.back();
    std::ifstream file(name);
    if (!file) {
      err << name << ": cannot be read\n";
      return unreadable;
    }
    std::stringstream text;
    text << file.rdbuf();
    return runText(text.str(), name, desktop, application, out, err, pictures.value_or(""));
  }
  if (args.size() == 1 && args[0] == "shell") return runShell(desktop, application, in, out, err, pictures.value_or(""));
  err << "usage: tavilune [run [--virtual] FILE | shell]\n";
  return unreadable;
}

}  // namespace tavilune::app::scenario
