// What every command that edits the Flow shares: the guard while a fill or a
// Fill Forward run holds the Flow, and the fixed follow-up after a change.
#pragma once

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"

namespace tavilune::app {

// A fill or a Fill Forward run holds the Flow: commands change nothing.
bool runGoesOn(const FlowServices& services);

// The follow-up after a command changed the Flow (the store published the
// change already), in this order; each step can be left out.
struct FollowUp {
  bool clearCommandNotice = true;
  bool prune = true;
  bool saveSoon = true;
  bool barUpdate = true;
};
void followUp(FlowServices& services, FlowModel& flow, FollowUp steps = {});

}  // namespace tavilune::app
