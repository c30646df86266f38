// A recording stand-in for the settings wiring until the real one comes;
// it opens the health check through its opener when it has one.
#pragma once

#include <memory>

#include "app/Paper/health_check_opener.h"
#include "app/Paper/paper_wiring.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class PaperWiringStandIn : public PaperWiring {
 public:
  void start() override { calls.add("start"); }
  void showFirstLaunchIfNeeded() override { calls.add("showFirstLaunchIfNeeded"); }
  void openSettings(const std::optional<std::string>& pane) override {
    calls.add("openSettings", pane);
  }
  void openFirstLaunch(const std::string& opening, const std::string& step) override {
    calls.add("openFirstLaunch", opening, step);
  }
  void openHealthCheck() override {
    calls.add("openHealthCheck");
    if (healthCheck) healthCheck->open();
  }
  void pressed(ShortcutCommand command) override { calls.add("pressed", command.rawValue()); }

  CallLog calls;
  // Opens the health check for real; none only records.
  std::unique_ptr<HealthCheckOpener> healthCheck;
};

}  // namespace tavilune::app
