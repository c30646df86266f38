// The live application on a live desktop with the Flow started at launch,
// as the benchmarks of the main thread's longest turns meet it.
#pragma once

#include <chrono>
#include <sstream>

#include "app/Scenario/tavilune_application.h"
#include "platform/sim/desktop.h"

namespace tavilune::bench {

class LiveFlowApp {
 public:
  // Starts the application over `desktop` and runs until the Flow is on.
  explicit LiveFlowApp(platform::sim::Desktop& desktop);
  // Runs the desktop's queues for `span` of real time.
  void idleFor(std::chrono::steady_clock::duration span);
  // Quits and runs until the application has ended.
  void quit();

  app::scenario::TaviluneApplication& application() { return application_; }

 private:
  platform::sim::Desktop& desktop_;
  std::ostringstream errors_;
  app::scenario::TaviluneApplication application_;
};

}  // namespace tavilune::bench
