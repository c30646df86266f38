// Flows for the core's tests. Copies are captured through the Flow's own
// road unless a test needs a state no road leads to.
#include "core/testing/flows.h"

#include <gtest/gtest.h>

namespace tavilune::core::testing {

FlowEngine flow_on(Settings settings) {
  FlowEngine flow(std::move(settings));
  flow.set_enabled(true);
  return flow;
}

// Sets the state directly instead of capturing, so copies can start in any place, such as behind,
// without a paste.
FlowEngine flow_holding(std::vector<PlacedCopy> copies, Settings settings) {
  FlowState state;
  state.enabled = true;
  state.settings = std::move(settings);
  state.list.sequence = FlowSequence(std::move(copies), 0);
  return FlowEngine(std::move(state));
}

void add_all(FlowEngine& flow, std::initializer_list<ClipboardEntry> copies) {
  for (const auto& copy : copies) {
    const FlowEventKind event = flow.capture(copy);
    // Does not stop at a refused copy: the failure names its id and the remaining copies are still
    // captured.
    EXPECT_TRUE(std::holds_alternative<flow_event::Captured>(event)) << "copy " << copy.id;
  }
}

Ids ids(const FlowEngine& flow) {
  std::vector<std::string> out;
  for (const PlacedCopy& placed : flow.sequence()) out.push_back(placed.copy.id);
  return out;
}

FlowEngine without_paste_records(const FlowEngine& flow) {
  // Works on a copy of the state, so the flow passed in keeps its records.
  FlowState state = flow.state();
  state.list.paste_records.clear();
  return FlowEngine(std::move(state));
}

std::string flags(const FlowEngine& flow) {
  std::string out;
  for (const PlacedCopy& placed : flow.sequence()) {
    // Ids must start with a lower-case ASCII letter for the case to tell the places apart: 'b'
    // behind becomes 98 - 97 + 65 = 66, 'B'. Only that first letter shows, so ids sharing it look
    // alike.
    const char letter = placed.copy.id.empty() ? '?' : placed.copy.id[0];
    out += placed.behind() ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  return out;
}

}  // namespace tavilune::core::testing
