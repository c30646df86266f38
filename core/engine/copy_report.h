// The engine's answer to a copy the person made.
#pragma once

#include <optional>

#include "core/flow/flow_event.h"

namespace tavilune::core {

struct CopyReport {
  std::optional<FlowEventKind> event;  // absent when the copy never reached the Flow
  bool dropped_next = false;           // the copy the next paste would have delivered was evicted

  bool operator==(const CopyReport&) const = default;
};

}  // namespace tavilune::core
