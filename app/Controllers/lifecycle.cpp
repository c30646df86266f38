#include "app/Controllers/lifecycle.h"

#include "app/Controllers/app_state.h"

namespace tavilune::app {
namespace {

std::string versionText(const platform::System::Version& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace

void Lifecycle::makeSettings() {
  AppPlatform& platform = app_.platform_;
  LaunchAtLoginManager& loginManager = app_.shared_->loginManager();
  app_.shortcutManager = std::make_unique<GlobalShortcutManager>(app_.shared_->translator());
  app_.settingsStore = std::make_unique<SettingsStore>(
      SettingsStore::Needs{.defaults = platform.defaults, .journal = &platform.journal});
  SettingsStore& settingsStore = *app_.settingsStore;

  // The system's login item is the truth about the switch.
  if (settingsStore.settings().launchAtLogin != loginManager.isEnabled()) {
    AppSettings aligned = settingsStore.settings();
    aligned.launchAtLogin = loginManager.isEnabled();
    settingsStore.setSettings(aligned);
  }
  lastLaunchAtLogin_ = settingsStore.settings().launchAtLogin;
  lastSessionRecoveryEnabled_ = settingsStore.settings().sessionRecoveryEnabled;
}

// The pasteboard's access behaviour, read under the pasteboard lock from
// macOS 15.4 on; "busy" rather than waiting longer than the lock allows.
std::string Lifecycle::pasteboardAccessText() {
  platform::System& system = app_.platform_.system;
  const platform::System::Version v = system.operatingSystemVersion();
  if (v.major < 15 || (v.major == 15 && v.minor < 4)) return "n/a";
  auto hold = app_.shared_->pasteboardAccess().hold();
  if (!hold) return "busy";
  return std::to_string(system.pasteboardAccessBehaviour());
}

void Lifecycle::startServices() {
  EnvironmentModel& environment = *app_.environment;
  if (servicesStarted_) {
    environment.refreshPermissions();
    return;
  }
  servicesStarted_ = true;
  app_.keys_->makeCoordinator();
  AppPlatform& platform = app_.platform_;
  const platform::System& system = platform.system;
  GlobalShortcutManager& shortcutManager = *app_.shortcutManager;
  SettingsStore& settingsStore = *app_.settingsStore;
  platform.journal.record(
      "env.start",
      {{"accessibility", system.isAccessibilityTrusted()},
       {"inputMonitoring", system.preflightListenEventAccess()},
       {"pasteboardAccess", pasteboardAccessText()},
       {"pasteKey", shortcutManager.chords()->nativePasteKeyCode},
       {"os", versionText(system.operatingSystemVersion())}});
  shortcutManager.updateFrom(settingsStore.settings().chords);
  shortcutCancellable_ = settingsStore.publishedSettings().stream().connect(
      [&shortcutManager](const AppSettings& s) { shortcutManager.updateFrom(s.chords); });
  environment.refreshPermissions();
  app_.cancellables_.push_back(platform.keyboardLayout.observeSelectedInputSourceChanged(
      [&shortcutManager, &settingsStore] { shortcutManager.updateFrom(settingsStore.settings().chords); }));
  environment.refreshPermissions();
  environment.startWatchingPermissions();
}

void Lifecycle::stopServices() {
  app_.environment->stopWatching();
  app_.monitor->stop();
  if (app_.coordinator) app_.coordinator->stop();
  app_.destinations->mode.stopAsked = true;
  if (app_.forward->isRunning) app_.forward->stopAsked = true;
  app_.thenTab->forget(kit::ThenTab::Drop::flowOff);
  app_.destinations->leave("flowOff");
  app_.capture->leave("quit");
  app_.flow->stopBatch();
}

void Lifecycle::prepareForTermination() {
  if (FirstLaunchOpener* guide = app_.screens_->firstLaunch()) guide->quit();
  app_.hotKeys->center().releaseAll();
  if (app_.settingsStore->settings().clearOnQuit) {
    app_.store->clear();
    app_.session->cancelPendingSave();
    app_.sessionStore->clear();
  } else {
    app_.session->flush();
  }
  stopServices();
  app_.monitor->awaitWorkInFlight();
}

void Lifecycle::recordJournalState() {
  AppPlatform& platform = app_.platform_;
  app_.environment->refreshPermissions();
  const auto& env = app_.environment->state().value();
  const PasteFlowStore& store = *app_.store;
  const core::FlowStatusView& status = store.statusView();
  platform.journal.record(
      "state", {{"flow", store.isOn()},
                {"pending", status.pending},
                {"total", status.total},
                {"accessibility", env.accessibilityGranted},
                {"inputMonitoring", env.inputMonitoringGranted},
                {"tier", env.tier.rawValue()},
                {"locked", app_.flow->state().value().isCollectionLocked},
                {"blocker", env.blocker ? env.blocker->code() : std::string_view("none")},
                {"version", platform.version},
                {"os", versionText(platform.system.operatingSystemVersion())}});
}

void Lifecycle::exportDiagnostics() {
  AppPlatform& platform = app_.platform_;
  recordJournalState();
  const std::filesystem::path file = platform.files.applicationSupport() / AppState::journalFile;
  if (platform.journal.write(platform.files, file)) {
    app_.feedback->present(Notice::diagnosticsNotSaved);
    return;
  }
  platform.workspace.revealFile(file);
}

void Lifecycle::observeSettings() {
  app_.cancellables_.push_back(app_.settingsStore->publishedSettings().changes().connect(
      [this](const AppSettings& s) { settingsChanged(s); }));
}

void Lifecycle::settingsChanged(const AppSettings& s) {
  PasteFlowStore& store = *app_.store;
  store.updateSettings(app_.settingsStore->asEngineSettings(s));
  app_.monitor->setExcludedApplications(s.excludedApplications);
  if (s.launchAtLogin != lastLaunchAtLogin_) {
    lastLaunchAtLogin_ = s.launchAtLogin;
    app_.shared_->loginManager().setEnabled(s.launchAtLogin);
  }
  if (s.sessionRecoveryEnabled != lastSessionRecoveryEnabled_) {
    lastSessionRecoveryEnabled_ = s.sessionRecoveryEnabled;
    if (s.sessionRecoveryEnabled && !store.views().empty()) {
      app_.sessionStore->save();
    } else {
      app_.session->cancelPendingSave();
      app_.sessionStore->clear();
    }
  }
}

void Lifecycle::watchUnseenWindows() {
  if (unseenWindows_) return;
  AppPlatform& platform = app_.platform_;
  unseenWindows_ = std::make_unique<kit::UnseenWindows::Watch>(
      platform.executor, platform.windowServer, platform.screens, platform.workspace.ownPid());
  unseenWindows_->start(AppState::unseenWindowsEverySeconds);
}

}  // namespace tavilune::app
