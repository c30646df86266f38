// What the environment model decides, as pure functions: the state it
// publishes and the facts it gathered in, the new state and the effects to
// carry out, in order, out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kit/Diagnostics/journal.h"
#include "kit/Environment/capabilities.h"
#include "kit/Environment/tier.h"
#include "platform/workspace.h"

namespace tavilune::kit {

// Everything the environment model publishes, as one value.
struct EnvironmentState {
  bool accessibilityGranted = false;
  bool inputMonitoringGranted = false;
  Tier tier = Tier::copyNext;
  // What keeps ⌘V from the system now; none outside the commandV tier.
  std::optional<Capabilities::Blocker> blocker{};
  // The other applications most recently in front, oldest first.
  std::vector<platform::RunningApplication> recentApps{};

  friend bool operator==(const EnvironmentState&, const EnvironmentState&) = default;
};

namespace EnvironmentDecisions {

inline constexpr std::size_t maxRecentApps = 5;

// The effects, each carried out by the model as it comes.
struct Record {
  std::string kind;
  std::vector<std::pair<std::string, JournalValue>> fields;
};
struct StartCoordinator {};
struct StopCoordinator {};
struct TellPermissionsLost {};
// Tell the clipboard watch whether the key tap now reports copy keys.
struct TellCopyWatchAboutTheTap {};
struct TellTierChange {
  Tier from;
  Tier to;
};
struct StartCapabilityPoll {};
struct StopCapabilityPoll {};
// The keyboard notice shows this blocker, or goes when there is none.
struct ShowKeyboardNotice {
  std::optional<Capabilities::Blocker> blocker;
};
using Effect = std::variant<Record, StartCoordinator, StopCoordinator, TellPermissionsLost,
                            TellCopyWatchAboutTheTap, TellTierChange, StartCapabilityPoll,
                            StopCapabilityPoll, ShowKeyboardNotice>;

struct Outcome {
  // The state to publish; none when it stays as it was, unannounced.
  std::optional<EnvironmentState> state;
  std::vector<Effect> effects;
};

// Whose bundle identifier is this process's own; two missing ones are equal.
struct Own {
  std::optional<std::string> bundleID;
};

// The first state: one reading of both permissions, and the front
// application unless it is this process.
EnvironmentState starting(bool accessibility, bool inputMonitoring,
                          const std::optional<platform::RunningApplication>& front, const Own& own);

struct PermissionReading {
  bool accessibility = false;
  bool inputMonitoring = false;
  bool flowOn = false;
  int64_t pending = 0;  // copies waiting in the Flow
};
// One poll of the permissions, carried out in this order: a change is
// published and journalled (`change`), then what every poll does, changed
// or not (`everyPoll`: the coordinator follows the permissions and the
// clipboard watch hears whether the tap runs), then a new tier is journalled
// and told (`tierChange`). A poll that finds both permissions as they were
// copies no state and builds no list: its change is empty and `everyPoll` is
// one of two fixed lists.
struct PermissionOutcome {
  Outcome change;
  std::span<const Effect> everyPoll;
  std::vector<Effect> tierChange;
};
PermissionOutcome afterPermissionReading(const EnvironmentState& state,
                                         const PermissionReading& reading);

struct CapabilityReading {
  bool flowOn = false;
  bool polling = false;  // the capability poll runs
  bool tapRunning = false;
  // Asked only while the Flow is on; empty when its holder has no name.
  std::optional<std::string> secureInputHolder{};
};
// One look at what keeps ⌘V from the system: the poll follows the Flow, and
// a new blocker is published, journalled and shown on the keyboard notice.
Outcome afterCapabilityReading(const EnvironmentState& state, const CapabilityReading& reading);

// Another application came to the front.
EnvironmentState afterActivation(EnvironmentState state,
                                 const std::optional<platform::RunningApplication>& activated,
                                 const Own& own);

}  // namespace EnvironmentDecisions
}  // namespace tavilune::kit
