// The scenario commands of the executable: with no arguments the built-in
// scenario, "run FILE" a scenario file (live, or on virtual time with
// "run --virtual FILE"), "shell" steps read from the input.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenario/scenario_runner.h"

namespace tavilune::app::scenario {

// The desktop these arguments run on: stepped on virtual time for
// "run --virtual FILE", instant and the same every time; live otherwise.
platform::sim::Desktop::Mode desktopModeFor(const std::vector<std::string>& args);

// The exit status: 0 when every step passed, 1 when a step failed, 2 when the
// command or the scenario could not be read. Given a folder for `pictures`,
// the built-in scenario leaves its picture of the screen there and ends by
// printing its path (drawing it costs far more than the rest of the run),
// and the pictures a scenario names by a relative path are written there;
// none given, those go to the current folder.
int runScenarioCommand(const std::vector<std::string>& args, platform::sim::Desktop& desktop,
                       ScenarioApplication& application, std::istream& in, std::ostream& out,
                       std::ostream& err, const std::optional<std::filesystem::path>& pictures = std::nullopt);

// Where the built-in scenario leaves its picture of the screen in `pictures`.
std::filesystem::path mainJobPicture(const std::filesystem::path& pictures);

}  // namespace tavilune::app::scenario
