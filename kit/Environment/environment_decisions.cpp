// The environment model's rules: the permission poll, the blocker and the
// history of front applications.
#include "kit/Environment/environment_decisions.h"

#include <algorithm>

#include "base/idle_path.h"

namespace tavilune::kit::EnvironmentDecisions {

namespace {
// If this process has no bundle identifier, applications without one count as its own and stay out
// of recentApps. If it has one, they count as other applications.
bool isOwn(const platform::RunningApplication& application, const Own& own) {
  return application.bundleID == own.bundleID;
}
}  // namespace

// Leaves the blocker empty: finding one needs the tap and secure input facts, which arrive with
// the first afterCapabilityReading().
EnvironmentState starting(bool accessibility, bool inputMonitoring,
                          const std::optional<platform::RunningApplication>& front,
                          const Own& own) {
  // The tier is computed from the same two values that are stored. afterPermissionReading() also
  // replaces all three together, which keeps the tier in step with the permissions.
  EnvironmentState state{.accessibilityGranted = accessibility,
                         .inputMonitoringGranted = inputMonitoring,
                         .tier = Tier(accessibility, inputMonitoring)};
  if (front && !isOwn(*front, own)) state.recentApps = {*front};
  return state;
}

PermissionOutcome afterPermissionReading(const EnvironmentState& state,
                                         const PermissionReading& reading) {
  // The tap needs both permissions: asked for on every poll while they hold
  // (the coordinator ignores a start while its tap runs), given up on every
  // poll while either is missing.
  static const Effect whileGranted[] = {StartCoordinator{}, TellCopyWatchAboutTheTap{}};
  // Both lists are static because everyPoll is a span that merely points at them; a local array
  // would be gone when the caller reads it. The copy watch comes last in both, after the
  // coordinator was told to start or stop, so it hears about the tap as that left it.
  static const Effect whileMissing[] = {StopCoordinator{}, TellPermissionsLost{},
                                        TellCopyWatchAboutTheTap{}};
  PermissionOutcome out{.change = {},
                        .everyPoll = reading.accessibility && reading.inputMonitoring
                                         ? std::span<const Effect>(whileGranted)
                                         : std::span<const Effect>(whileMissing),
                        .tierChange = {}};
  // Compares the permissions, not the tier, because one can change without the other: input
  // monitoring granted without accessibility stays in copyNext but still has to be published.
  if (reading.accessibility == state.accessibilityGranted &&
      reading.inputMonitoring == state.inputMonitoringGranted) {
    return out;
  }

  const Tier tier(reading.accessibility, reading.inputMonitoring);
  // Starting from a copy carries blocker and recentApps over unchanged; the blocker is brought up
  // to date by afterCapabilityReading().
  EnvironmentState next = state;
  next.accessibilityGranted = reading.accessibility;
  next.inputMonitoringGranted = reading.inputMonitoring;
  next.tier = tier;
  out.change.state = std::move(next);
  out.change.effects.push_back(Record{.kind = "env.permissions",
                                      .fields = {{"accessibility", reading.accessibility},
                                                 {"inputMonitoring", reading.inputMonitoring},
                                                 {"tier", tier}}});
  // state still holds the old tier, since the changes went into the copy. Moving from commandV to
  // nextPastes has effects and is told; staying in copyNext has none, so tierChange stays empty.
  if (!state.tier.effects(tier).empty()) {
    out.tierChange.push_back(Record{.kind = "env.tier",
                                    .fields = {{"from", state.tier},
                                               {"to", tier},
                                               {"flow", reading.flowOn},
                                               {"pending", reading.pending}}});
    out.tierChange.push_back(TellTierChange{.from = state.tier, .to = tier});
  }
  return out;
}

TAVILUNE_IDLE_PATH Outcome afterCapabilityReading(const EnvironmentState& state, const CapabilityReading& reading) {
  Outcome out{.state = {}, .effects = {}};
  // Stopping the poll does not end this look. The code below still runs with the Flow off, so the
  // same outcome also clears a blocker that was showing.
  if (!reading.flowOn && reading.polling) out.effects.push_back(StopCapabilityPoll{});
  if (reading.flowOn && !reading.polling) out.effects.push_back(StartCapabilityPoll{});

  // Stays empty outside the tier that answers ⌘V, so the comparison below also removes a blocker
  // left from before a tier change.
  std::optional<Capabilities::Blocker> blocker;
  if (state.tier.answersCommandV()) {
    const Capabilities capabilities{
        .accessibility = state.accessibilityGranted,
        .inputMonitoring = state.inputMonitoringGranted,
        .tapRunning = reading.tapRunning,
        .secureInputHolder = reading.flowOn ? reading.secureInputHolder : std::nullopt,
    };
    blocker = capabilities.blocker(reading.flowOn);
  }
  // The holder is compared too, so secure input moving from "A" to "B" is published. When nothing
  // changed, state stays empty but the outcome may still carry a poll start or stop.
  if (blocker == state.blocker) return out;

  out.state = state;
  out.state->blocker = blocker;
  out.effects.push_back(
      Record{.kind = "env.blocker",
             .fields = {{"code", blocker ? blocker->code() : std::string_view("none")}}});
  // The bar shows the tap and secure input as its keyboard notice; missing
  // permissions have their own guidance.
  const bool shown = blocker && (blocker->kind == Capabilities::Blocker::tapDown ||
                                 blocker->kind == Capabilities::Blocker::secureInput);
  // Sent even when there is nothing to show, because an empty notice takes down the one shown for
  // the previous blocker.
  out.effects.push_back(ShowKeyboardNotice{.blocker = shown ? blocker : std::nullopt});
  return out;
}

EnvironmentState afterActivation(EnvironmentState state,
                                 const std::optional<platform::RunningApplication>& activated,
                                 const Own& own) {
  if (!activated || isOwn(*activated, own)) return state;
  auto& apps = state.recentApps;
  // Removing the old entry before appending moves a returning application to the newest end
  // without a duplicate: A B C D E with B activated becomes A C D E B.
  std::erase_if(apps, [&](const auto& app) { return app.bundleID == activated->bundleID; });
  apps.push_back(*activated);
  // One removal is enough because a call adds at most one entry. With A to E listed, activating F
  // makes six and drops A, the oldest.
  if (apps.size() > maxRecentApps) apps.erase(apps.begin());
  return state;
}

}  // namespace tavilune::kit::EnvironmentDecisions
