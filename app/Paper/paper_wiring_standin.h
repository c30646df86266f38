// A recording stand-in for the settings wiring until the real one comes.
#pragma once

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
  void openHealthCheck() override { calls.add("openHealthCheck"); }
  void pressed(ShortcutCommand command) override { calls.add("pressed", command.rawValue()); }

  CallLog calls;
};

}  // namespace tavilune::app
