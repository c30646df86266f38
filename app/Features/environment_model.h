// The application's picture of its surroundings: the keyboard permissions and
// the tier they give, what keeps ⌘V from the system, and the applications
// recently in front. Polls to keep it current; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/Features/system_probe.h"
#include "app/Services/permission_manager.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Environment/capabilities.h"
#include "kit/Environment/tier.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/system.h"
#include "platform/workspace.h"

namespace tavilune::app {

class EnvironmentModel {
 public:
  using Blocker = kit::Capabilities::Blocker;

  // What the model reads of the Flow store.
  struct FlowStore {
    std::function<bool()> isEnabled{};
    std::function<int64_t()> pending{};
  };
  // The paste coordinator, which owns the key tap.
  struct Coordinator {
    struct KeyTap {
      bool isRunning = false;
      bool isEnabled = false;
    };
    std::function<void()> start{};
    std::function<void()> stop{};
    // None while the coordinator has no key tap.
    std::function<std::optional<KeyTap>()> keyTap{};
    // The coordinator's settle time, which the paste transactor reads through this model.
    std::function<int()> settleMilliseconds{};
  };
  // What the model needs of the platform beyond the probe.
  struct Platform {
    platform::Executor& executor;
    platform::Workspace& workspace;
    platform::System& system;
    PermissionManager& permissions;
  };

  static constexpr int maxRecentApps = 5;
  static constexpr platform::Nanoseconds permissionInterval{2'000'000'000};
  static constexpr platform::Nanoseconds capabilityInterval{500'000'000};

  // `keyboardNotice` is the feedback model's keyboard slot: a blocker to show, or none to remove
  // it.
  EnvironmentModel(FlowStore store, std::function<void(std::optional<Blocker>)> keyboardNotice,
                   SystemProbe probe, Platform platform,
                   kit::Journal& journal = kit::Journal::shared());
  EnvironmentModel(const EnvironmentModel&) = delete;
  EnvironmentModel& operator=(const EnvironmentModel&) = delete;

  void refreshPermissions();
  void startWatchingPermissions();
  void stopWatching();
  void refreshCapabilities();
  bool isTapRunning() const;
  void openAccessibilitySettings();
  std::optional<platform::RunningApplication> lastActiveApp() const;

  // Set by the composition root and the services; absent means not connected.
  std::optional<Coordinator> coordinator;
  std::function<bool()> keyTapIsRunning;
  // The clipboard monitor's switch for the slower poll while the tap reports copy keys.
  std::function<void(bool)> keysAnnounceCopies;
  std::function<void()> onPermissionsLost = [] {};
  std::function<void(kit::Tier from, kit::Tier to)> onTierChange = [](kit::Tier, kit::Tier) {};
  std::function<bool()> lessonTakesPastes = [] { return false; };

  platform::Published<bool> accessibilityGranted;
  platform::Published<bool> inputMonitoringGranted;
  platform::Published<kit::Tier> tier{kit::Tier::copyNext};
  platform::Published<std::vector<platform::RunningApplication>> recentApps;
  platform::Published<std::optional<Blocker>> blocker;

  bool isWatchingPermissions() const { return permissionTimer_.has_value(); }
  bool isWatchingCapabilities() const { return environmentTimer_.has_value(); }

 private:
  void followTheFrontApplication();
  bool isOwn(const platform::RunningApplication& application) const;

  FlowStore store_;
  std::function<void(std::optional<Blocker>)> keyboardNotice_;
  SystemProbe probe_;
  Platform platform_;
  kit::Journal& journal_;
  std::optional<platform::Timer> permissionTimer_;
  std::optional<platform::Timer> environmentTimer_;
  platform::Subscription activations_;
};

}  // namespace tavilune::app
