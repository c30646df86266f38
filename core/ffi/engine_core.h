// The whole state behind an engine's lock: the Flow and the paste session
// around it. Nothing in it refers back to the engine that owns it.
#pragma once

#include "core/flow/flow_engine.h"
#include "core/session/session.h"

namespace tavilune::core {

struct Core {
  FlowEngine flow;
  Session session;
};

}  // namespace tavilune::core
