// What every step runner stands on: the simulated desktop, the application
// under test, the output and the desktop's pace, given once in one record.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/Scenario/scenario_application.h"
#include "app/Scenario/step_outcome.h"
#include "app/Scenario/step_pace.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::scenario {

struct RunnerNeeds {
  platform::sim::Desktop& desktop;
  ScenarioApplication& application;
  std::ostream& out;
  StepPace& pace;
  // Where a picture named by a relative path is written; empty: the current folder.
  std::filesystem::path pictures{};
};

class StepRunnerBase {
 protected:
  explicit StepRunnerBase(const RunnerNeeds& needs)
      : desktop_(needs.desktop),
        application_(needs.application),
        out_(needs.out),
        pictures_(needs.pictures),
        pace_(needs.pace) {}

  void settle() { pace_.settle(); }
  void pass(platform::Nanoseconds duration) { pace_.pass(duration); }
  static Mismatch notRunning() { return Mismatch{"Tavilune running", "it does not run"}; }

  platform::sim::Desktop& desktop_;
  ScenarioApplication& application_;
  std::ostream& out_;
  const std::filesystem::path pictures_;

 private:
  StepPace& pace_;
};

}  // namespace tavilune::app::scenario
