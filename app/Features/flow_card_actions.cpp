// The commands on the whole Flow: Start Over, Reverse Order, Back, Clear Flow
// and the two text switches.
#include "app/Features/flow_card_actions.h"

#include "base/check.h"
#include "kit/Interface/notif_extras.h"

namespace tavilune::app {

FlowCardActions::FlowCardActions(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.forgetThePreviousFlowInTime && hooks_.addDropped && hooks_.missingFile &&
                 hooks_.putPlainString);
}

bool FlowCardActions::runGoesOn() const { return app::runGoesOn(services_); }

void FlowCardActions::followUp(FollowUp steps) { app::followUp(services_, flow_, steps); }

PasteFlowStore& FlowCardActions::store() const { return services_.store; }

const core::EntryView* FlowCardActions::view(const std::string& id) const {
  for (const core::EntryView& each : services_.store.views()) {
    if (each.id == id) return &each;
  }
  return nullptr;
}

void FlowCardActions::startOver() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  const bool started = store().startOver();
  services_.journal.record("flow.startOver",
                            {{"started", started}, {"pending", services_.store.statusView().pending}});
  if (!started) return;
  followUp({.barUpdate = false});
  // Everything waits again, so the Flow is meant to run.
  if (!store().isOn()) flow_.setFlowMode(true);
  followUp({.clearCommandNotice = false, .prune = false, .saveSoon = false});
  services_.bar.said(std::string(kit::NotifExtras::startedOver));
}

void FlowCardActions::reverseOrder() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  const bool reversed = store().reverse();
  services_.journal.record(
      "flow.reverse", {{"reversed", reversed}, {"pending", services_.store.statusView().pending}});
  if (!reversed) return;
  followUp({.prune = false});
  services_.bar.said(std::string(kit::NotifExtras::reversed));
}

void FlowCardActions::back() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  const bool cameBack = store().stepBack().has_value();
  // The copy is not written to the pasteboard: the next paste delivers it.
  followUp({.clearCommandNotice = false, .prune = false, .saveSoon = cameBack});
}

void FlowCardActions::clearSequence() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  const bool cleared = services_.store.clearFlow();
  // The person's last copy, kept to come back when the Flow goes off, goes
  // with the Flow; so does the session file, whether recovery is on or not.
  store().clearStash();
  services_.session.cancelPendingSave();
  services_.session.sessionStore().clear();
  services_.destinations.leave("flowCleared");
  followUp({.clearCommandNotice = false, .prune = false, .saveSoon = false});
  if (!cleared) return;
  const std::optional<core::PreviousFlowView> previous = services_.store.previousFlow();
  services_.journal.record("flow.clear", {{"kept", previous ? previous->count : 0},
                                           {"waiting", previous ? previous->waiting : 0}});
  if (previous) {
    services_.bar.flowCleared(static_cast<int64_t>(previous->count),
                               static_cast<int64_t>(previous->waiting));
  }
  hooks_.forgetThePreviousFlowInTime();
}

void FlowCardActions::setPlainText(bool on) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn() || on == services_.store.plainText()) return;
  store().setPlainText(on);
  services_.journal.record("flow.plainText", {{"on", on}});
  // The pile follows the store's published switch itself: no bar update.
  services_.session.saveSoon();
}

void FlowCardActions::setJoinLines(bool on) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn() || on == services_.store.joinLines()) return;
  store().setJoinLines(on);
  services_.journal.record("flow.joinLines", {{"on", on}});
  services_.session.saveSoon();
}

}  // namespace tavilune::app
