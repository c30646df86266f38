// Gathering the environment's facts, publishing what the decisions make of
// them, and carrying out their effects: the coordinator, the polls, the
// journal, the keyboard notice and the connected models.
#include "app/Features/environment_model.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/idle_path.h"
#include "base/main_thread.h"
#include "base/overloaded.h"

namespace tavilune::app {

namespace Decide = kit::EnvironmentDecisions;

namespace {
// Turns readings of the system into state and effects. The permission poll and the capability poll
// hand their facts to kit::EnvironmentDecisions, store the state it answers and run the effects it
// lists in order; a workspace activation changes the state alone. refreshPermissions ends with a
// capability look of its own and passes one tap reading along, which is dropped when the
// coordinator is started or stopped. The capability timer is created by an effect, while the
// permission timer has its own start call. connect must come before refreshPermissions; a
// coordinator may come later, and until then its start and stop effects pass it by.
bool isComplete(const SystemProbe& probe) {
  return probe.isAccessibilityGranted && probe.isInputMonitoringGranted &&
         probe.frontmostApplication && probe.secureInputHolder;
}
}  // namespace

// Takes one reading for the first state and carries out no effects, so building a model journals
// nothing and starts no timer.
EnvironmentModel::EnvironmentModel(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(needs_.store.isEnabled && needs_.store.pending);
  TAVILUNE_CHECK(needs_.keyboardNotice);
  // secureInputHolder is first called when the Flow is on, perhaps long after start-up; checking
  // it here makes a missing query show at once.
  TAVILUNE_CHECK(isComplete(needs_.probe));
  state_ = Decide::starting(needs_.probe.isAccessibilityGranted(),
                            needs_.probe.isInputMonitoringGranted(),
                            needs_.probe.frontmostApplication(), own());
  // activations_ is the last member declared and so the first destroyed, before the state_ its
  // callback writes.
  activations_ = needs_.workspace.observeActivation(
      [this](const std::optional<platform::RunningApplication>& activated) {
        state_ = Decide::afterActivation(state_.value(), activated, own());
      });
}

void EnvironmentModel::connect(Connections connections) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(connections.onPermissionsLost && connections.onTierChange &&
                 connections.keysAnnounceCopies);
  connections_ = std::move(connections);
}

void EnvironmentModel::attachCoordinator(Coordinator coordinator) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(coordinator.start && coordinator.stop && coordinator.tapIsOn &&
                 coordinator.settleMilliseconds);
  coordinator_ = std::move(coordinator);
}

void EnvironmentModel::overrideKeyTapIsRunning(std::function<bool()> isRunning) {
  TAVILUNE_CHECK_MAIN_THREAD();
  keyTapIsRunning_ = std::move(isRunning);
}

void EnvironmentModel::setLessonTakesPastes(std::function<bool()> takes) {
  TAVILUNE_CHECK_MAIN_THREAD();
  lessonTakesPastes_ = std::move(takes);
}

// An empty function counts as "no" and is not called, since calling an empty std::function throws.
bool EnvironmentModel::lessonTakesPastes() const {
  return lessonTakesPastes_ && lessonTakesPastes_();
}

void EnvironmentModel::refreshPermissions() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The first refresh comes at the end of start-up: every connection is there by then.
  TAVILUNE_CHECK(connections_);
  // All four facts are read before any effect runs, so the decisions judge the moment before the
  // coordinator moves.
  Decide::PermissionOutcome outcome = Decide::afterPermissionReading(
      state_.value(), {.accessibility = needs_.probe.isAccessibilityGranted(),
                       .inputMonitoring = needs_.probe.isInputMonitoringGranted(),
                       .flowOn = needs_.store.isEnabled(),
                       .pending = needs_.store.pending()});
  // The copy watch and the look at the capabilities both ask whether the tap
  // runs, once the coordinator started or stopped: one reading answers both.
  std::optional<bool> tapOn;
  // Stores the new state before the other effects run, so a callback that reads the model sees the
  // new tier. The tier change is told last, after the effects that belong to every poll.
  carryOut(std::move(outcome.change), tapOn);
  carryOut(outcome.everyPoll, tapOn);
  carryOut(outcome.tierChange, tapOn);
  lookAtCapabilities(needs_.executor.clock().uptime(), tapOn);
}

void EnvironmentModel::startWatchingPermissions() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Replacing the timer invalidates the earlier one; a destroyed model takes
  // its timers with it, so a tick never outlives the model.
  permissionTimer_.reset();
  permissionTimer_ = needs_.executor.main().startRepeatingTimer(
      permissionInterval, [this] { refreshPermissions(); }, permissionLeeway);
}

void EnvironmentModel::stopWatching() {
  TAVILUNE_CHECK_MAIN_THREAD();
  permissionTimer_.reset();
  // Not final for the capability poll: a later refresh while the Flow is on can start it again.
  capabilityTimer_.reset();
}

void EnvironmentModel::refreshCapabilities() {
  TAVILUNE_CHECK_MAIN_THREAD();
  lookAtCapabilities(needs_.executor.clock().uptime(), std::nullopt);
}

TAVILUNE_IDLE_PATH void EnvironmentModel::lookAtCapabilities(platform::Nanoseconds now, std::optional<bool> tapOn) {
  // Stamped for looks from either poll, which is how pollCapabilities learns that the permission
  // poll got there first.
  lastCapabilityReading_ = now;
  // With the Flow off the secure input query is skipped and the decisions get no holder.
  const bool flowOn = needs_.store.isEnabled();
  carryOut(Decide::afterCapabilityReading(
               state_.value(),
               {.flowOn = flowOn,
                .polling = capabilityTimer_.has_value(),
                .tapRunning = tapOn ? *tapOn : isTapRunning(),
                .secureInputHolder = flowOn ? needs_.probe.secureInputHolder() : std::nullopt}),
           tapOn);
}

TAVILUNE_IDLE_PATH void EnvironmentModel::pollCapabilities() {
  // The permission poll, sharing this firing's wake-up, already looked: a
  // reading made since the firing came due answers it.
  const platform::Nanoseconds now = needs_.executor.clock().uptime();
  // Finds the latest beat at or before now by whole-number division. With the beat at 10,000 ms
  // and now at 11,520 ms, three whole intervals have passed, so the firing came due at 11,500 ms.
  const platform::Nanoseconds due =
      capabilityBeat_ + (now - capabilityBeat_) / capabilityInterval * capabilityInterval;
  // A look at 11,510 ms answers that firing and one at 11,400 ms does not. Equality counts,
  // because both polls may run at the very instant the firing is due.
  if (lastCapabilityReading_ && *lastCapabilityReading_ >= due) return;
  lookAtCapabilities(now, std::nullopt);
}

TAVILUNE_IDLE_PATH bool EnvironmentModel::isTapRunning() const {
  // The override wins even over an attached coordinator. With neither, the tap counts as not
  // running.
  if (keyTapIsRunning_) return keyTapIsRunning_();
  return coordinator_ && coordinator_->tapIsOn();
}

void EnvironmentModel::openAccessibilitySettings() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The system shows its own request first; the pane opens either way.
  if (!state_.value().accessibilityGranted) needs_.system.isAccessibilityTrustedPrompting();
  needs_.permissions.openSystemSettingsAccessibility();
}

std::optional<platform::RunningApplication> EnvironmentModel::lastActiveApp() const {
  const auto& apps = state_.value().recentApps;
  // back() on an empty vector is undefined; the newest application is kept last.
  if (apps.empty()) return std::nullopt;
  return apps.back();
}

Decide::Own EnvironmentModel::own() const {
  return {.bundleID = needs_.workspace.ownBundleID()};
}

void EnvironmentModel::carryOut(Decide::Outcome outcome, std::optional<bool>& tapOn) {
  // An outcome without a state leaves the published one as it is.
  if (outcome.state) state_ = std::move(*outcome.state);
  carryOut(outcome.effects, tapOn);
}

void EnvironmentModel::carryOut(std::span<const Decide::Effect> effects, std::optional<bool>& tapOn) {
  for (const Decide::Effect& effect : effects) {
    // One arm for each kind of effect: a kind that no arm accepts fails to compile instead of
    // being dropped.
    std::visit(base::overloaded{
                   [&](const Decide::Record& record) {
                     std::vector<kit::Journal::Field> fields;
                     for (const auto& [name, value] : record.fields)
                       fields.emplace_back(name, value);
                     needs_.journal.record(record.kind, fields);
                   },
                   [&](Decide::StartCoordinator) {
                     if (coordinator_) coordinator_->start();
                     // The earlier reading describes the tap before the start, so the next effect
                     // that needs it must ask again.
                     tapOn.reset();
                   },
                   [&](Decide::StopCoordinator) {
                     if (coordinator_) coordinator_->stop();
                     tapOn.reset();
                   },
                   [&](Decide::TellPermissionsLost) { connections_->onPermissionsLost(); },
                   [&](Decide::TellCopyWatchAboutTheTap) {
                     // Asks only if nobody has since the coordinator moved, and keeps the answer
                     // for the capability look that follows.
                     if (!tapOn) tapOn = isTapRunning();
                     connections_->keysAnnounceCopies(*tapOn);
                   },
                   [&](const Decide::TellTierChange& change) {
                     connections_->onTierChange(change.from, change.to);
                   },
                   [&](Decide::StartCapabilityPoll) {
                     // The timer's firings come due on this beat.
                     capabilityBeat_ = needs_.executor.clock().uptime();
                     capabilityTimer_ = needs_.executor.main().startRepeatingTimer(
                         capabilityInterval, [this] { pollCapabilities(); });
                   },
                   [&](Decide::StopCapabilityPoll) { capabilityTimer_.reset(); },
                   [&](const Decide::ShowKeyboardNotice& notice) {
                     needs_.keyboardNotice(notice.blocker);
                   },
               },
               effect);
  }
}

}  // namespace tavilune::app
