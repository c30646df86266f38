// The Flow's counters for the status item and notices, and what can be said
// of the Flow put aside without showing its content.
#pragma once

#include <cstdint>

namespace tavilune::core {

struct FlowStatusView {
  bool enabled = false;
  std::uint64_t pending = 0;
  std::uint64_t total = 0;
  bool complete = false;         // on, at least one copy, none waits
  std::uint64_t flow_total = 0;  // total + copies removed after their paste
  std::uint64_t flow_done = 0;   // behind copies + copies removed after their paste

  bool operator==(const FlowStatusView&) const = default;
};

struct PreviousFlowView {
  std::uint64_t count = 0;
  std::uint64_t waiting = 0;
  bool new_flow = false;  // false: the person cleared it
  std::uint64_t seconds_left = 0;

  bool operator==(const PreviousFlowView&) const = default;
};

}  // namespace tavilune::core
