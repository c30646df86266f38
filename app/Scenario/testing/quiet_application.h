// An application for scenario tests that takes no part: it only journals its
// start and its quit, so the desktop's own behaviour shows (⌘V pastes the
// clipboard as it is).
#pragma once

#include "app/Scenario/scenario_runner.h"

namespace tavilune::app::scenario {

class QuietApplication : public ScenarioApplication {
 public:
  explicit QuietApplication(platform::Clock& clock)
      : journal_(kit::Journal::sharedCapacity, [&clock] { return clock.uptimeNanoseconds(); }) {}

  void start() override {
    running_ = true;
    journal_.record("app.start");
  }
  const kit::Journal& journal() const override { return journal_; }
  void quit() override {
    if (!running_) return;
    running_ = false;
    journal_.record("app.quit");
  }
  bool running() const override { return running_; }

 private:
  kit::Journal journal_;
  bool running_ = false;
};

}  // namespace tavilune::app::scenario
