// Permission and capability polls, the key tap following the permissions, the
// published blocker and the history of front applications.
#include "app/Features/environment_model.h"

#include <algorithm>

namespace tavilune::app {

using kit::Tier;

EnvironmentModel::EnvironmentModel(FlowStore store,
                                   std::function<void(std::optional<Blocker>)> keyboardNotice,
                                   SystemProbe probe, Platform platform, kit::Journal& journal)
    : accessibilityGranted(probe.isAccessibilityGranted()),
      inputMonitoringGranted(probe.isInputMonitoringGranted()),
      tier(Tier(accessibilityGranted.value(), inputMonitoringGranted.value())),
      store_(std::move(store)),
      keyboardNotice_(std::move(keyboardNotice)),
      probe_(std::move(probe)),
      platform_(platform),
      journal_(journal) {
  followTheFrontApplication();
}

void EnvironmentModel::refreshPermissions() {
  const bool oldAccessibility = accessibilityGranted.value();
  const bool oldInputMonitoring = inputMonitoringGranted.value();
  const Tier oldTier = tier.value();

  // Assigned on every poll: observers hear from each one.
  accessibilityGranted = probe_.isAccessibilityGranted();
  inputMonitoringGranted = probe_.isInputMonitoringGranted();
  const bool nowAccessibility = accessibilityGranted.value();
  const bool nowInputMonitoring = inputMonitoringGranted.value();
  const Tier newTier(nowAccessibility, nowInputMonitoring);

  if (nowAccessibility != oldAccessibility || nowInputMonitoring != oldInputMonitoring) {
    journal_.record("env.permissions", {{"accessibility", nowAccessibility},
                                        {"inputMonitoring", nowInputMonitoring},
                                        {"tier", newTier}});
  }
  const bool tierChanged = newTier != oldTier;
  if (tierChanged) tier = newTier;

  if (nowAccessibility && nowInputMonitoring) {
    if (coordinator && coordinator->start) coordinator->start();
  } else {
    if (coordinator && coordinator->stop) coordinator->stop();
    onPermissionsLost();
  }

  if (keysAnnounceCopies) keysAnnounceCopies(isTapRunning());

  if (tierChanged) {
    journal_.record("env.tier", {{"from", oldTier},
                                 {"to", newTier},
                                 {"flow", store_.isEnabled()},
                                 {"pending", store_.pending()}});
    onTierChange(oldTier, newTier);
  }
  refreshCapabilities();
}

void EnvironmentModel::startWatchingPermissions() {
  // Replacing the optional invalidates the earlier timer; a destroyed model
  // takes its timers with it, so a tick never outlives the model.
  permissionTimer_.reset();
  permissionTimer_ = platform_.executor.main().startRepeatingTimer(
      permissionInterval, [this] { refreshPermissions(); });
}

void EnvironmentModel::stopWatching() {
  permissionTimer_.reset();
  environmentTimer_.reset();
}

void EnvironmentModel::refreshCapabilities() {
  const bool flowOn = store_.isEnabled();
  if (!flowOn) {
    environmentTimer_.reset();
  } else if (!environmentTimer_) {
    environmentTimer_ = platform_.executor.main().startRepeatingTimer(
        capabilityInterval, [this] { refreshCapabilities(); });
  }

  const kit::Capabilities capabilities{
      .accessibility = accessibilityGranted.value(),
      .inputMonitoring = inputMonitoringGranted.value(),
      .tapRunning = isTapRunning(),
      .secureInputHolder = flowOn ? probe_.secureInputHolder() : std::nullopt,
  };
  std::optional<Blocker> next;
  if (tier.value() == Tier::commandV) next = capabilities.blocker(flowOn);
  if (next == blocker.value()) return;

  blocker = next;
  journal_.record("env.blocker", {{"code", next ? next->code() : std::string_view("none")}});
  // The bar shows the tap and secure input as its keyboard notice; missing
  // permissions have their own guidance.
  const bool shown = next && (next->kind == Blocker::tapDown || next->kind == Blocker::secureInput);
  if (keyboardNotice_) keyboardNotice_(shown ? next : std::nullopt);
}

bool EnvironmentModel::isTapRunning() const {
  if (keyTapIsRunning) return keyTapIsRunning();
  if (coordinator && coordinator->keyTap) {
    if (const auto tap = coordinator->keyTap()) return tap->isRunning && tap->isEnabled;
  }
  return false;
}

void EnvironmentModel::openAccessibilitySettings() {
  // macOS shows its own request first; the pane opens either way.
  if (!accessibilityGranted.value()) platform_.system.isAccessibilityTrustedPrompting();
  platform_.permissions.openSystemSettingsAccessibility();
}

std::optional<platform::RunningApplication> EnvironmentModel::lastActiveApp() const {
  const auto& apps = recentApps.value();
  if (apps.empty()) return std::nullopt;
  return apps.back();
}

bool EnvironmentModel::isOwn(const platform::RunningApplication& application) const {
  // Two missing bundle identifiers count as equal.
  return application.bundleID == platform_.workspace.ownBundleID();
}

void EnvironmentModel::followTheFrontApplication() {
  if (auto front = probe_.frontmostApplication(); front && !isOwn(*front)) {
    recentApps = std::vector{*front};
  }
  activations_ = platform_.workspace.observeActivation(
      [this](const std::optional<platform::RunningApplication>& activated) {
        if (!activated || isOwn(*activated)) return;
        auto apps = recentApps.value();
        std::erase_if(apps, [&](const auto& app) { return app.bundleID == activated->bundleID; });
        apps.push_back(*activated);
        if (apps.size() > maxRecentApps) apps.erase(apps.begin());
        recentApps = std::move(apps);
      });
}

}  // namespace tavilune::app
