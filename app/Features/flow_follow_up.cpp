/*
 * Tells commands whether a run holds the Flow and, after a change, takes the chosen follow-up
 * steps, the bar update last with the copy feedback setting read then.
 */
#include "app/Features/flow_follow_up.h"

namespace tavilune::app {

bool runGoesOn(const FlowServices& services) {
  return services.destinations.fillIsOn || services.destinations.runElsewhere;
}

void followUp(FlowServices& services, FlowModel& flow, FollowUp steps) {
  if (steps.clearCommandNotice) services.feedback.setShown(Notice::Slot::command, std::nullopt);
  if (steps.prune) services.destinations.prune();
  if (steps.saveSoon) services.session.saveSoon();
  if (steps.barUpdate) flow.updateHUD(services.settingsStore.settings().copyFeedbackEnabled);
}

}  // namespace tavilune::app
