// The switch alone over the application's Flow store and clipboard monitor,
// its hooks recorded: what Flow on and off ask of the rest of the controller
// and of Destination Mode, and nothing while a run holds the Flow.
#include "app/Features/flow_switch.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/testing/flow_world.h"

namespace tavilune::app {
namespace flow_switch_test {
namespace {

using testing::FlowWorld;

struct SwitchWorld : FlowWorld {
  FlowSwitch& flowSwitch() {
    if (!made) {
      made = std::make_unique<FlowSwitch>(
          services, flow,
          FlowSwitch::Hooks{.mirrorLock = [this] { hooks.add("mirrorLock"); },
                            .changed = [this] { hooks.add("changed"); }});
    }
    return *made;
  }

  CallLog hooks;
  std::unique_ptr<FlowSwitch> made;
};

TEST(FlowSwitch, OnAndOffAskTheRestOfTheControllerUnlessARunHoldsTheFlow) {
  struct Case {
    std::string name;
    bool runHolds;
    bool on;
    std::vector<std::string> hooks, flowCalls;
  };
  const Case cases[] = {
      {"on", false, true, {"mirrorLock"}, {"updateHUD true"}},
      {"held", true, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchWorld w;
    w.destinations.runElsewhere = c.runHolds;
    w.flowSwitch().setFlowMode(c.on);
    EXPECT_EQ(w.store.isOn(), c.on && !c.runHolds);
    EXPECT_EQ(w.hooks.lines(), c.hooks);
    EXPECT_EQ(w.flow.calls.lines(), c.flowCalls);
    EXPECT_EQ(w.events("flow.mode").size(), c.runHolds ? 0u : 1u);
  }
}

TEST(FlowSwitch, FlowOffLeavesDestinationModeAndHidesTheBar) {
  SwitchWorld w;
  w.flowSwitch().setFlowMode(true);
  w.destinations.calls.clear();
  w.flowSwitch().setFlowMode(false);
  EXPECT_FALSE(w.store.isOn());
  EXPECT_EQ(w.destinations.calls.lines(), std::vector<std::string>{"leave flowOff"});
  EXPECT_EQ(w.bar.calls.last(), "hide");
  EXPECT_FALSE(w.flowSwitch().keepOlderStash());
}

}  // namespace
}  // namespace flow_switch_test
}  // namespace tavilune::app
