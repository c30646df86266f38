// What the composition root does after it is built: the services, the quit
// sequence, the journal's state, the reaction to each settings change,
// showing the Flow and the More commands.
#include <algorithm>

#include "app/Controllers/app_state.h"
#include "app/Paper/first_launch_adapter.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {
namespace {

// Joins the three numbers with dots and drops none: major 15, minor 4, patch 0 gives "15.4.0", not
// "15.4".
std::string versionText(const platform::System::Version& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace

// The pasteboard's access behaviour, read under the pasteboard lock from
// macOS 15.4 on; "busy" rather than waiting longer than the lock allows.
std::string AppState::pasteboardAccessText() {
  const platform::System::Version v = platform_.system.operatingSystemVersion();
  // The patch number plays no part: 14.7 and 15.3 give "n/a", while 15.4 and 26.0 go on to the
  // read. The minor number counts only within major 15, or 26.0 would be turned away for its 0.
  if (v.major < 15 || (v.major == 15 && v.minor < 4)) return "n/a";
  auto hold = pasteboardAccess_.hold();
  if (!hold) return "busy";
  return std::to_string(platform_.system.pasteboardAccessBehaviour());
}

// Builds the coordinator and starts the watches on the settings, the keyboard layout and the
// permissions once; a later call just reads the permissions again. That keeps the coordinator from
// being replaced and the subscriptions from doubling. The models are used without a null test, so
// they must have been made.
void AppState::startServices() {
  if (servicesStarted_) {
    environment->refreshPermissions();
    return;
  }
  servicesStarted_ = true;
  makeCoordinator();
  const platform::System& system = platform_.system;
  platform_.journal.record(
      "env.start",
      {{"accessibility", system.isAccessibilityTrusted()},
       {"inputMonitoring", system.preflightListenEventAccess()},
       {"pasteboardAccess", pasteboardAccessText()},
       {"pasteKey", shortcutManager->chords()->nativePasteKeyCode},
       {"os", versionText(system.operatingSystemVersion())}});
  shortcutManager->updateFrom(settingsStore->settings().chords);
  shortcutCancellable_ = settingsStore->publishedSettings().stream().connect(
      [this](const AppSettings& s) { shortcutManager->updateFrom(s.chords); });
  environment->refreshPermissions();
  // A chord's key codes depend on the keyboard layout, so the unchanged setting is worked out
  // again when the input source changes.
  cancellables_.push_back(platform_.keyboardLayout.observeSelectedInputSourceChanged(
      [this] { shortcutManager->updateFrom(settingsStore->settings().chords); }));
  environment->refreshPermissions();
  environment->startWatchingPermissions();
}

// The environment stops watching before the coordinator stops, because it holds the doors that
// start the coordinator (see makeCoordinator). The coordinator is tested, being null until the
// first startServices. `servicesStarted_` stays true, so a startServices after this one reads the
// permissions and builds nothing.
void AppState::stopServices() {
  environment->stopWatching();
  monitor->stop();
  if (coordinator) coordinator->stop();
  destinations->mode.stopAsked = true;
  if (forward->isRunning) forward->stopAsked = true;
  thenTab->forget(kit::ThenTab::Drop::flowOff);
  destinations->leave("flowOff");
  capture->leave("quit");
  flow->stopBatch();
}

// The order matters: the hot keys are released early, so that no key starts a command during the
// quit; the session is cleared or flushed before the services stop; and the wait for the monitor's
// work comes last, after stopServices has told it to stop.
void AppState::prepareForTermination() {
  if (FirstLaunchOpener* guide = firstLaunch.get()) guide->quit();
  hotKeys->center().releaseAll();
  if (settingsStore->settings().clearOnQuit) {
    store->clear();
    // A save still waiting could otherwise write the session back after the next line has cleared
    // it.
    session->cancelPendingSave();
    sessionStore->clear();
  } else {
    session->flush();
  }
  stopServices();
  monitor->awaitWorkInFlight();
}

// Reads the permissions first, so the record holds their present state and not the last one seen.
// exportDiagnostics calls this before it writes, so the exported journal includes the state at
// that moment.
void AppState::recordJournalState() {
  environment->refreshPermissions();
  const auto& env = environment->state().value();
  const core::FlowStatusView& status = store->statusView();
  platform_.journal.record(
      "state", {{"flow", store->isOn()},
                {"pending", status.pending},
                {"total", status.total},
                {"accessibility", env.accessibilityGranted},
                {"inputMonitoring", env.inputMonitoringGranted},
                {"tier", env.tier.rawValue()},
                {"locked", flow->state().value().isCollectionLocked},
                {"blocker", env.blocker ? env.blocker->code() : std::string_view("none")},
                {"version", platform_.version},
                {"os", versionText(platform_.system.operatingSystemVersion())}});
}

void AppState::exportDiagnostics() {
  recordJournalState();
  const std::filesystem::path file = platform_.files.applicationSupport() / journalFile;
  // A result that tests true is the failure: the person gets a notice, and no file is revealed.
  if (platform_.journal.write(platform_.files, file)) {
    feedback->present(Notice::diagnosticsNotSaved);
    return;
  }
  platform_.workspace.revealFile(file);
}

void AppState::observeSettings() {
  cancellables_.push_back(settingsStore->publishedSettings().changes().connect(
      [this](const AppSettings& s) { settingsChanged(s); }));
}

// Gets the whole settings whichever field changed. The engine's settings and the excluded
// applications are simply set again, but the two switches below are compared with the last value
// seen, so that editing a chord does not touch the login item or the stored session.
void AppState::settingsChanged(const AppSettings& s) {
  store->updateSettings(settingsStore->asEngineSettings(s));
  monitor->setExcludedApplications(s.excludedApplications);
  if (s.launchAtLogin != lastLaunchAtLogin) {
    lastLaunchAtLogin = s.launchAtLogin;
    loginManager_.setEnabled(s.launchAtLogin);
  }
  if (s.sessionRecoveryEnabled != lastSessionRecoveryEnabled) {
    lastSessionRecoveryEnabled = s.sessionRecoveryEnabled;
    // Turned on while the Flow has entries, recovery saves them at once. Turned on with none, it
    // takes the same way as turned off: the waiting save is dropped and the stored session
    // cleared.
    if (s.sessionRecoveryEnabled && !store->views().empty()) {
      sessionStore->save();
    } else {
      session->cancelPendingSave();
      sessionStore->clear();
    }
  }
}

void AppState::revealFlow(const std::string& by, bool finding) {
  notif->reveal();
  notif->openPile(by, finding);
}

// With `finding` this is a toggle: a call while the pile is open or still being pulled closes it,
// and otherwise it opens for finding. Without `finding` it asks for the pile to open whatever its
// state.
void AppState::showFlow(bool finding) {
  if (!finding) {
    revealFlow("open", false);
    return;
  }
  using S = PilePresenter::PileState;
  if (notif->pileState == S::pulling || notif->pileState == S::open) {
    notif->reveal();
    notif->closePile("shortcut", true);
    return;
  }
  revealFlow("shortcut", true);
}

// Makes no check of whether the command fits the present state; runFromKey does that for keys
// before it calls this. The journal line comes before the command, so a quit is recorded too.
void AppState::run(kit::MoreCommand command, const std::string& by) {
  using C = kit::MoreCommand;
  platform_.journal.record("more.run", {{"name", kit::rawValue(command)}, {"by", by}});
  switch (command) {
    case C::startOver: flow->startOver(); break;
    case C::reverseOrder: flow->reverseOrder(); break;
    case C::plainText: flow->setPlainText(!store->plainText()); break;
    case C::joinLines: flow->setJoinLines(!store->joinLines()); break;
    case C::pasteAll:
      if (platform_.application.isActive()) {
        flow->pasteAllTriggeredFromUI();
      } else {
        flow->pasteAllTriggered();
      }
      break;
    case C::pasteAllAs: notif->choosePasteAllAs(std::nullopt); break;
    case C::copyAllAsOneRow: notif->copyAllAsOneRow(); break;
    case C::fillForward: forward->open(by); break;
    case C::pasteWhatFits: platform::spawn(platform_.executor, fits->run(by)); break;
    case C::destinationMode: destinations->handleShortcut(); break;
    case C::capture: capture->handleCommand(); break;
    case C::clearFlow: flow->clearSequence(); break;
    case C::bringBack: flow->bringBackPreviousFlow(); break;
    case C::openTavilune: revealFlow("open", false); break;
    case C::settings:
      // Empty until connectShell has filled it; the command then leaves its journal line and does
      // nothing more.
      if (shell_.openSettings) shell_.openSettings();
      break;
    case C::quit:
      prepareForTermination();
      platform_.application.terminate();
      break;
  }
}

void AppState::runFromKey(kit::MoreCommand command) {
  // Taken once, so the journal line of a refusal shows the very facts it was based on.
  const kit::MoreMenuFacts facts = moreMenuFacts();
  if (auto refusal = kit::MoreMenu::refusal(command, facts, kit::MoreMenu::built())) {
    platform_.journal.record("key.refused", {{"name", kit::rawValue(command)},
                                              {"flow", facts.flowOn},
                                              {"waiting", facts.waiting},
                                              {"busy", facts.busy}});
    notif->say(*refusal, 0, 0);
    return;
  }
  run(command, "key");
}

kit::MoreMenuFacts AppState::moreMenuFacts() const {
  const core::FlowStatusView& status = store->statusView();
  // `total` is the larger of two counts: a total of 2 and a flow_total of 5 give 5. A capture
  // makes the application busy in its reading phase, not in its other phases.
  return {.flowOn = store->isOn(),
          .waiting = static_cast<int64_t>(status.pending),
          .total = static_cast<int64_t>(std::max(status.total, status.flow_total)),
          .busy = destinations->fillIsOn || destinations->runElsewhere ||
                  capture->phase.value() == CaptureModel::Phase::reading,
          .done = static_cast<int64_t>(status.flow_done),
          .hasPrevious = store->previousFlow().has_value(),
          .plainText = store->plainText(),
          .joinLines = store->joinLines()};
}

}  // namespace tavilune::app
