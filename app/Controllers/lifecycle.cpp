/*
 * Runs the application's start, settings follow-up and quit around models that the root builds and
 * owns. Settings come first: the service start, the change handler and the quit sequence all read
 * the store through the root's slot. Starting the services makes the paste coordinator, journals
 * the environment and ties the shortcut manager to the stored chords and the keyboard layout,
 * while stopping them ends the watching and asks running work to stop. Two remembered switches,
 * login and session recovery, let the change handler tell a real flip from an unrelated edit.
 */
#include "app/Controllers/lifecycle.h"

#include "app/Controllers/shared_services.h"
#include "app/Features/capture_model.h"
#include "app/Features/destination_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/feedback.h"
#include "app/Features/fill_forward_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/session_persister.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/Paper/first_launch_opener.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/flow_session_store.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/then_tab_model.h"

namespace tavilune::app {
namespace {

std::string versionText(const platform::System::Version& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace

// Fills both slots, so it has to run before observeSettings, startServices or anything else that
// dereferences them.
void Lifecycle::makeSettings() {
  AppPlatform& platform = needs_.platform;
  LaunchAtLoginManager& loginManager = needs_.shared.loginManager();
  needs_.shortcutManager = std::make_unique<GlobalShortcutManager>(needs_.shared.translator());
  needs_.settingsStore = std::make_unique<SettingsStore>(
      SettingsStore::Needs{.defaults = platform.defaults, .journal = &platform.journal});
  SettingsStore& settingsStore = *needs_.settingsStore;

  // The system's login item is the truth about the switch.
  if (settingsStore.settings().launchAtLogin != loginManager.isEnabled()) {
    // The correction goes back through the store, so it is saved too: with true stored and the
    // item off in the system, the stored value becomes false.
    AppSettings aligned = settingsStore.settings();
    aligned.launchAtLogin = loginManager.isEnabled();
    settingsStore.setSettings(aligned);
  }
  // Read after the alignment, so the first unrelated settings change compares equal and does not
  // touch the login item or the session file.
  lastLaunchAtLogin_ = settingsStore.settings().launchAtLogin;
  lastSessionRecoveryEnabled_ = settingsStore.settings().sessionRecoveryEnabled;
}

// The pasteboard's access behaviour, read under the pasteboard lock from
// macOS 15.4 on; "busy" rather than waiting longer than the lock allows.
std::string Lifecycle::pasteboardAccessText() {
  platform::System& system = needs_.platform.system;
  const platform::System::Version v = system.operatingSystemVersion();
  // 15.3 stops here with "n/a", while 15.4 and 16.0 go on to the lock.
  if (v.major < 15 || (v.major == 15 && v.minor < 4)) return "n/a";
  // The hold is a local, so it lasts until the return value below has been read.
  auto hold = needs_.shared.pasteboardAccess().hold();
  if (!hold) return "busy";
  return std::to_string(system.pasteboardAccessBehaviour());
}

// Stopping does not reset the flag, so a later call only refreshes the permissions and does not
// start the services again.
void Lifecycle::startServices() {
  EnvironmentModel& environment = *needs_.environment;
  if (servicesStarted_) {
    environment.refreshPermissions();
    return;
  }
  // Set before the hook runs, so a call nested in the start would take the short path above.
  servicesStarted_ = true;
  hooks_.makeCoordinator();
  AppPlatform& platform = needs_.platform;
  const platform::System& system = platform.system;
  GlobalShortcutManager& shortcutManager = *needs_.shortcutManager;
  SettingsStore& settingsStore = *needs_.settingsStore;
  platform.journal.record(
      "env.start",
      {{"accessibility", system.isAccessibilityTrusted()},
       {"inputMonitoring", system.preflightListenEventAccess()},
       {"pasteboardAccess", pasteboardAccessText()},
       {"pasteKey", shortcutManager.chords()->nativePasteKeyCode},
       {"os", versionText(system.operatingSystemVersion())}});
  // The start event is recorded before this line, so its paste key comes from the chords the
  // manager held before the stored ones were applied.
  shortcutManager.updateFrom(settingsStore.settings().chords);
  shortcutCancellable_ = settingsStore.publishedSettings().stream().connect(
      [&shortcutManager](const AppSettings& s) { shortcutManager.updateFrom(s.chords); });
  environment.refreshPermissions();
  // A new input source changes no setting and so would not reach the subscription above; the
  // stored chords are handed over again for the new layout.
  hooks_.keep(platform.keyboardLayout.observeSelectedInputSourceChanged(
      [&shortcutManager, &settingsStore] { shortcutManager.updateFrom(settingsStore.settings().chords); }));
  environment.refreshPermissions();
  environment.startWatchingPermissions();
}

void Lifecycle::stopServices() {
  needs_.environment->stopWatching();
  needs_.monitor->stop();
  // Made only when the services first start, so it can still be null when the application quits
  // before that.
  if (needs_.coordinator) needs_.coordinator->stop();
  needs_.destinations->mode.stopAsked = true;
  if (needs_.forward->isRunning) needs_.forward->stopAsked = true;
  needs_.thenTab->forget(kit::ThenTab::Drop::flowOff);
  needs_.destinations->leave("flowOff");
  needs_.capture->leave("quit");
  needs_.flow->stopBatch();
}

// Hot keys go first so no key starts new work during the quit. The session file is settled before
// the services stop, and the wait for the monitor comes last, after it was told to stop. The
// sequence can run twice.
void Lifecycle::prepareForTermination() {
  if (FirstLaunchOpener* guide = hooks_.firstLaunch()) guide->quit();
  needs_.hotKeys->center().releaseAll();
  if (needs_.settingsStore->settings().clearOnQuit) {
    needs_.store->clear();
    // Cancelled before the file is deleted, or a save queued earlier could write it again.
    needs_.session->cancelPendingSave();
    needs_.sessionStore->clear();
  } else {
    needs_.session->flush();
  }
  stopServices();
  needs_.monitor->awaitWorkInFlight();
}

// Permissions are refreshed first, so the event holds their state now and not that of the last
// check.
void Lifecycle::recordJournalState() {
  AppPlatform& platform = needs_.platform;
  needs_.environment->refreshPermissions();
  const auto& env = needs_.environment->state().value();
  const PasteFlowStore& store = *needs_.store;
  const core::FlowStatusView& status = store.statusView();
  platform.journal.record(
      "state", {{"flow", store.isOn()},
                {"pending", status.pending},
                {"total", status.total},
                {"accessibility", env.accessibilityGranted},
                {"inputMonitoring", env.inputMonitoringGranted},
                {"tier", env.tier.rawValue()},
                {"locked", needs_.flow->state().value().isCollectionLocked},
                {"blocker", env.blocker ? env.blocker->code() : std::string_view("none")},
                {"version", platform.version},
                {"os", versionText(platform.system.operatingSystemVersion())}});
}

void Lifecycle::exportDiagnostics() {
  AppPlatform& platform = needs_.platform;
  recordJournalState();
  const std::filesystem::path file = platform.files.applicationSupport() / journalFile;
  // A true result is an error: the notice is shown and no file is revealed.
  if (platform.journal.write(platform.files, file)) {
    needs_.feedback->present(Notice::diagnosticsNotSaved);
    return;
  }
  platform.workspace.revealFile(file);
}

void Lifecycle::observeSettings() {
  hooks_.keep(needs_.settingsStore->publishedSettings().changes().connect(
      [this](const AppSettings& s) { settingsChanged(s); }));
}

// The engine settings and the exclusions are passed on at every change; the two switches act only
// when they differ from the remembered value, so changing the item limit makes no login item call.
void Lifecycle::settingsChanged(const AppSettings& s) {
  PasteFlowStore& store = *needs_.store;
  store.updateSettings(needs_.settingsStore->asEngineSettings(s));
  needs_.monitor->setExcludedApplications(s.excludedApplications);
  if (s.launchAtLogin != lastLaunchAtLogin_) {
    // Remembered before the system is asked, so a change arriving from within that call would not
    // ask again.
    lastLaunchAtLogin_ = s.launchAtLogin;
    needs_.shared.loginManager().setEnabled(s.launchAtLogin);
  }
  if (s.sessionRecoveryEnabled != lastSessionRecoveryEnabled_) {
    lastSessionRecoveryEnabled_ = s.sessionRecoveryEnabled;
    if (s.sessionRecoveryEnabled && !store.views().empty()) {
      needs_.sessionStore->save();
    } else {
      // Reached by switching recovery off, and also by switching it on with an empty Flow, where a
      // file left from earlier must not stay behind as a session.
      needs_.session->cancelPendingSave();
      needs_.sessionStore->clear();
    }
  }
}

// Later calls return at once, so one watch exists and keeps its first start; until the first call
// unseenWindows() gives null.
void Lifecycle::watchUnseenWindows() {
  if (unseenWindows_) return;
  AppPlatform& platform = needs_.platform;
  unseenWindows_ = std::make_unique<kit::UnseenWindows::Watch>(
      platform.executor, platform.windowServer, platform.screens, platform.workspace.ownPid());
  unseenWindows_->start(unseenWindowsEverySeconds);
}

}  // namespace tavilune::app
