// The application's picture of its surroundings: the keyboard permissions and
// the tier they give, what keeps ⌘V from the system, and the applications
// recently in front. Polls to keep it current; main thread only.
//
// The model is thin: it gathers facts, asks kit::EnvironmentDecisions what
// they mean, publishes the state it answers and carries out its effects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "app/Features/system_probe.h"
#include "app/Services/permission_manager.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Environment/environment_decisions.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/system.h"
#include "platform/workspace.h"

namespace tavilune::app {

class EnvironmentModel {
 public:
  using Blocker = kit::Capabilities::Blocker;
  using State = kit::EnvironmentState;

  // What the model reads of the Flow store.
  struct FlowStore {
    std::function<bool()> isEnabled;
    std::function<int64_t()> pending;
  };
  // The paste coordinator, which owns the key tap.
  struct Coordinator {
    std::function<void()> start;
    std::function<void()> stop;
    // Whether the coordinator has a key tap that runs and is enabled, in one
    // reading of the tap: the capability poll asks it twice a second.
    std::function<bool()> tapIsOn;
    // The coordinator's settle time, which the paste transactor reads through this model.
    std::function<int()> settleMilliseconds;
  };

  // Everything the model needs, all of it required.
  struct Needs {
    FlowStore store;
    // The feedback model's keyboard slot: a blocker to show, or none to remove it.
    std::function<void(std::optional<Blocker>)> keyboardNotice;
    SystemProbe probe;
    platform::Executor& executor;
    platform::Workspace& workspace;
    platform::System& system;
    PermissionManager& permissions;
    kit::Journal& journal;
  };
  // What the composition root connects once the other models exist, all of it
  // required before the first refresh.
  struct Connections {
    // Called on every poll while a keyboard permission is missing.
    std::function<void()> onPermissionsLost;
    // Called after each tier change.
    std::function<void(kit::Tier from, kit::Tier to)> onTierChange;
    // The clipboard monitor's switch for the slower poll while the tap reports copy keys.
    std::function<void(bool)> keysAnnounceCopies;
  };

  static constexpr std::size_t maxRecentApps = kit::EnvironmentDecisions::maxRecentApps;
  static constexpr platform::Nanoseconds permissionInterval{2'000'000'000};
  static constexpr platform::Nanoseconds capabilityInterval{500'000'000};
  // The permission poll may come up to one capability interval late: while
  // the Flow is on it then shares the capability poll's wake-up.
  static constexpr platform::Nanoseconds permissionLeeway = capabilityInterval;

  explicit EnvironmentModel(Needs needs);
  EnvironmentModel(const EnvironmentModel&) = delete;
  EnvironmentModel& operator=(const EnvironmentModel&) = delete;

  void connect(Connections connections);
  // The services' coordinator, once they start; until then there is none.
  void attachCoordinator(Coordinator coordinator);
  const std::optional<Coordinator>& coordinator() const { return coordinator_; }
  // Tests without a coordinator decide what the tap does; empty goes back to the coordinator's.
  void overrideKeyTapIsRunning(std::function<bool()> isRunning);
  // The first-launch lesson takes the pastes while `takes` says so; empty puts back "no".
  void setLessonTakesPastes(std::function<bool()> takes);
  bool lessonTakesPastes() const;

  // Published only when it changed: a poll that finds nothing new redraws nothing.
  const platform::Published<State, platform::Notify::OnChange>& state() const { return state_; }

  void refreshPermissions();
  void startWatchingPermissions();
  void stopWatching();
  void refreshCapabilities();
  bool isTapRunning() const;
  void openAccessibilitySettings();
  std::optional<platform::RunningApplication> lastActiveApp() const;

  bool isWatchingPermissions() const { return permissionTimer_.has_value(); }
  bool isWatchingCapabilities() const { return capabilityTimer_.has_value(); }

 private:
  // The capability timer's firing: a look unless one was made since it came due.
  void pollCapabilities();
  // A look at the capabilities, made `now` on the clock's uptime; `tapOn`
  // is the tap as this poll already read it, if it did.
  void lookAtCapabilities(platform::Nanoseconds now, std::optional<bool> tapOn);
  // `tapOn` keeps the tap's reading for the effects after it, and is
  // forgotten when the coordinator starts or stops.
  void carryOut(kit::EnvironmentDecisions::Outcome outcome, std::optional<bool>& tapOn);
  void carryOut(std::span<const kit::EnvironmentDecisions::Effect> effects, std::optional<bool>& tapOn);
  kit::EnvironmentDecisions::Own own() const;

  Needs needs_;
  std::optional<Connections> connections_;
  std::optional<Coordinator> coordinator_;
  std::function<bool()> keyTapIsRunning_;
  std::function<bool()> lessonTakesPastes_;
  platform::Published<State, platform::Notify::OnChange> state_;
  std::optional<platform::Timer> permissionTimer_;
  std::optional<platform::Timer> capabilityTimer_;
  // When the capability timer started, on the clock's uptime, and the last look.
  platform::Nanoseconds capabilityBeat_{};
  std::optional<platform::Nanoseconds> lastCapabilityReading_;
  platform::Subscription activations_;
};

}  // namespace tavilune::app
