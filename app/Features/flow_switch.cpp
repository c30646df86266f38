// Turning the Flow on and off, and on again at launch as the preference says.
#include "app/Features/flow_switch.h"

#include <utility>

#include "app/Features/flow_follow_up.h"
#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::app {

// Both hooks are checked here because later calls use them without testing; the member is checked,
// as the parameter has been moved from.
FlowSwitch::FlowSwitch(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.mirrorLock && hooks_.changed);
}

const AppSettings& FlowSwitch::settings() const { return services_.settingsStore.settings(); }

void FlowSwitch::setKeepOlderStash(bool keep) {
  keepOlderStash_ = keep;
  hooks_.changed();
}

void FlowSwitch::setFlowMode(bool on) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return;
  services_.journal.record("flow.mode",
                           {{"on", on}, {"pending", static_cast<int64_t>(services_.store.statusView().pending)}});

  // Written only when the remembered state differs, so asking for the same state again saves
  // nothing.
  if (settings().rememberLastFlowState && settings().lastFlowEnabled != on) {
    AppSettings changed = settings();
    changed.lastFlowEnabled = on;
    services_.settingsStore.setSettings(std::move(changed));
  }

  PasteFlowStore& store = services_.store;
  if (on) {
    store.setOn(true);
    // A clipboard still owed from the last Flow waits for the next Flow off.
    if (restoreRetry_) {
      services_.journal.record("flow.restore.deferred",
                                {{"attempts", restoreRetry_->attempts}});
      stopRestoreRetry();
      // Must come before the monitor is asked to remember the clipboard: while this is set,
      // rememberExisting drops the reading and the owed clipboard stays the one to put back.
      setKeepOlderStash(true);
    }
    services_.environment.refreshPermissions();
    services_.monitor.start();
    services_.monitor.rememberExisting();
    hooks_.mirrorLock();
    services_.session.saveSoon();
    flow_.updateHUD(settings().copyFeedbackEnabled);
  } else {
    store.setOn(false);
    // A Destination Mode still in a phase is cancelled first; when idle, only the "flowOff" leave
    // is made.
    if (services_.destinations.phase.value() != DestinationModel::Phase::idle) {
      services_.destinations.leave("cancel");
    }
    services_.destinations.leave("flowOff");
    services_.monitor.stop();
    restorePasteboard();
    services_.session.saveSoon();
    services_.bar.hide();
  }
  services_.environment.refreshCapabilities();
}

void FlowSwitch::rememberExisting(const ClipboardMonitor::Representations& reading) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!services_.store.isOn() || keepOlderStash_) return;
  services_.store.rememberClipboard(reading);
}

// The session comes back before the Flow is switched. Starting automatically wins over the
// remembered state: with it off, remembering on and the last state on, the Flow goes on. Otherwise
// the full switch-off path runs, even at launch.
void FlowSwitch::restorePreferenceOnLaunch() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (settings().sessionRecoveryEnabled) {
    services_.store.restoreFrom(services_.session.sessionStore());
  }
  hooks_.mirrorLock();
  const AppSettings& s = settings();
  setFlowMode(s.startFlowAutomatically ? true : s.rememberLastFlowState && s.lastFlowEnabled);
}

}  // namespace tavilune::app
