// The whole state behind an engine's lock: the Flow, the paste session around
// it and the destination rounds and runs. Nothing in it refers back to the
// engine that owns it.
#pragma once

#include "core/destinations/destinations.h"
#include "core/flow/flow_engine.h"
#include "core/session/session.h"

namespace tavilune::core {

struct Core {
  FlowEngine flow;
  Session session;
  Destinations destinations = {};
};

}  // namespace tavilune::core
