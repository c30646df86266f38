// The Flow put aside by Clear Flow or by a copy that started a new Flow,
// which can be brought back for 600 seconds.
#pragma once

#include <cstdint>

#include "core/flow/flow_list.h"

namespace tavilune::core {

inline constexpr std::uint64_t kPreviousFlowSeconds = 600;

struct PreviousFlow {
  FlowList list;
  std::uint64_t set_aside_at = 0;  // seconds since 1970
  bool new_flow = false;           // true: a new copy started a new Flow; false: it was cleared

  bool operator==(const PreviousFlow&) const = default;
};

// What can be said of the previous Flow without its content.
struct PreviousFlowSummary {
  std::uint64_t count = 0;    // copies in its list
  std::uint64_t waiting = 0;  // of which wait
  bool new_flow = false;
  std::uint64_t seconds_left = 0;

  bool operator==(const PreviousFlowSummary&) const = default;
};

}  // namespace tavilune::core
