// A recording stand-in for the settings wiring until the real one comes;
// it opens the health check and the first-launch guide through their openers
// when it has them.
#pragma once

#include <memory>

#include "app/Paper/first_launch_opener.h"
#include "app/Paper/health_check_opener.h"
#include "app/Paper/paper_wiring.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class PaperWiringStandIn : public PaperWiring {
 public:
  void start() override { calls.add("start"); }
  void showFirstLaunchIfNeeded() override {
    calls.add("showFirstLaunchIfNeeded");
    if (guide) guide->showIfNeeded();
  }
  void openSettings(const std::optional<std::string>& pane) override {
    calls.add("openSettings", pane);
  }
  void openFirstLaunch(const std::string& opening, const std::string& step) override {
    calls.add("openFirstLaunch", opening, step);
    const auto how = FirstLaunchAdapter::opening(opening);
    const auto first = FirstLaunchAdapter::step(step);
    if (guide && how && first) guide->open(*how, *first);
  }
  void openHealthCheck() override {
    calls.add("openHealthCheck");
    if (healthCheck) healthCheck->open();
  }
  void pressed(ShortcutCommand command) override { calls.add("pressed", command.rawValue()); }

  CallLog calls;
  // Opens the health check for real; none only records.
  std::unique_ptr<HealthCheckOpener> healthCheck;
  // Opens the first-launch guide for real; none only records.
  std::unique_ptr<FirstLaunchOpener> guide;
};

}  // namespace tavilune::app
