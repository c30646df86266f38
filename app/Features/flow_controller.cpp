// Turning the Flow on and off, and bringing copies into it.
#include "app/Features/flow_controller.h"

#include <algorithm>
#include <utility>

#include "app/Features/flow_follow_up.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/ingest/capture_plan.h"
#include "core/item/representation.h"
#include "kit/Flow/copy_decisions.h"

namespace tavilune::app {
namespace {

std::vector<std::string> typesOf(const PasteFlowStore::Representations& representations) {
  std::vector<std::string> types;
  types.reserve(representations.size());
  for (const auto& rep : representations) types.push_back(rep.type_identifier);
  return types;
}

}  // namespace

FlowController::FlowController(FlowServices services) : services_(std::move(services)) {
  TAVILUNE_CHECK_MAIN_THREAD();
  makeParts();
  update([&](State& s) { s.isCollectionLocked = services_.store.isLocked(); });

  services_.thumbnails.whenArrived(
      callbacks_.bind([this](const std::string& id) { thumbnailArrived(id); }));
  copyFeedbackObserver_ = services_.settingsStore.publishedSettings()
                              .stream()
                              .map([](const AppSettings& s) { return s.copyFeedbackEnabled; })
                              .removeDuplicates()
                              .dropFirst()
                              .connect(callbacks_.bind([this](bool enabled) { updateHUD(enabled); }));
}

ClipboardMonitor::Connections FlowController::monitorReadings() {
  std::weak_ptr<ClipboardMonitor> monitor = services_.monitor.weak_from_this();
  // The monitor hands its readings over on the main thread, synchronously.
  return {
      .onCopy = callbacks_.bind([this, monitor](const ClipboardMonitor::Reading& reading) {
        const auto watched = monitor.lock();
        // The engine shares the monitor's buffers, checked on its queue: a large
        // copy is neither copied nor read again here.
        takeCopy(*reading.checked, reading.excluded, reading.source,
                 watched ? watched->changeBeingHandedOver() : std::nullopt);
      }),
      .onExisting = callbacks_.bind(
          [this](const ClipboardMonitor::Representations& reading) { rememberExisting(reading); }),
      .onProtectedFiles = callbacks_.bind([this](int64_t change) { protectedFilesCopied(change); }),
  };
}

void FlowController::connect(Connections connections) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(connections.missingFile &&
                 connections.putPlainString && connections.reachFiles &&
                 connections.makesProposals && connections.showInFinder);
  connections_.emplace(std::move(connections));
}

std::function<void(const std::vector<std::string>& files)> FlowController::revealIn(
    platform::Workspace& workspace) {
  return [&workspace](const std::vector<std::string>& files) {
    for (const auto& file : files) workspace.revealFile(file);
  };
}

void FlowController::showInFinder(const std::vector<std::string>& files) {
  TAVILUNE_CHECK_MAIN_THREAD();
  connected().showInFinder(files);
}

void FlowController::stopBatch() { pasting_->stopBatch(); }

const AppSettings& FlowController::settings() const { return services_.settingsStore.settings(); }

int64_t FlowController::pending() const {
  return static_cast<int64_t>(services_.store.statusView().pending);
}

bool FlowController::aRunHoldsTheFlow() const { return runGoesOn(services_); }

std::optional<core::EntryView> FlowController::newestCopy() const {
  const auto& views = services_.store.views();
  // The store's views stand in the list's order, each at its position: the
  // greatest position is the last.
  if (views.empty()) return std::nullopt;
  return views.back();
}

void FlowController::setFlowMode(bool on) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (aRunHoldsTheFlow()) return;
  services_.journal.record("flow.mode", {{"on", on}, {"pending", pending()}});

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
      update([](State& s) { s.keepOlderStash = true; });
    }
    services_.environment.refreshPermissions();
    services_.monitor.start();
    services_.monitor.rememberExisting();
    update([&](State& s) { s.isCollectionLocked = store.isLocked(); });
    services_.session.saveSoon();
    updateHUD(settings().copyFeedbackEnabled);
  } else {
    store.setOn(false);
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

void FlowController::rememberExisting(const ClipboardMonitor::Representations& reading) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!services_.store.isOn() || state_.value().keepOlderStash) return;
  services_.store.rememberClipboard(reading);
}

void FlowController::restorePreferenceOnLaunch() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The end of start-up: every connection must be there by now.
  TAVILUNE_CHECK(connections_.has_value());
  if (settings().sessionRecoveryEnabled) {
    services_.store.restoreFrom(services_.session.sessionStore());
  }
  update([&](State& s) { s.isCollectionLocked = services_.store.isLocked(); });
  const AppSettings& s = settings();
  setFlowMode(s.startFlowAutomatically ? true : s.rememberLastFlowState && s.lastFlowEnabled);
}

void FlowController::handleCopy(const Reading& reading, bool isExcluded,
                                const std::optional<core::SourceData>& source,
                                std::optional<int64_t> readAt) {
  takeCopy(core::TaviluneEngine::check_copy(PasteFlowStore::representations(reading)), isExcluded,
           source, readAt);
}

void FlowController::takeCopy(const core::CheckedCopy& copy, bool isExcluded,
                              const std::optional<core::SourceData>& source,
                              std::optional<int64_t> readAt) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const PasteFlowStore& store = services_.store;
  if (!store.isOn() || copy.read().empty()) return;
  const bool finishedBefore = store.isFinished();
  const std::vector<std::string> types = typesOf(copy.read());
  const core::CopyReport report = services_.store.observeCopy(copy, isExcluded, source);
  kit::FlowCopy::Facts facts = factsAfter(report, types, finishedBefore);
  facts.excluded = isExcluded;
  facts.sourceName = source ? std::optional(source->name) : std::nullopt;
  facts.readAt = readAt;
  carryOut(kit::FlowCopy::copied(facts).effects);
}

kit::FlowCopy::Facts FlowController::factsAfter(const core::CopyReport& report,
                                                const std::vector<std::string>& types,
                                                bool finishedBefore) const {
  const auto newest = newestCopy();
  return kit::FlowCopy::Facts{
      .report = report,
      .finishedBefore = finishedBefore,
      .newestID = newest ? std::optional(newest->id) : std::nullopt,
      .marks = std::holds_alternative<core::flow_event::Sensitive>(
                   report.event.value_or(core::flow_event::Captured{}))
                   ? core::confidential_kind(types)
                   : std::nullopt,
      .pending = pending(),
      .maxItems = settings().maxItems,
      .mirroredLock = state_.value().isCollectionLocked,
      .engineLock = services_.store.isLocked(),
      .lockedNoticeSaid = state_.value().lockedFeedbackShown,
  };
}

void FlowController::carryOut(const std::vector<kit::FlowCopy::Effect>& effects) {
  namespace fx = kit::FlowCopy::effects;
  for (const kit::FlowCopy::Effect& effect : effects) {
    std::visit(
        base::overloaded{
            [this](const fx::Journal& j) {
              services_.journal.record(
                  j.kind, {{"event", j.event}, {"pending", j.pending}, {"id", j.id}});
            },
            [this](const fx::EmptyCommandSlot&) {
              services_.feedback.setShown(Notice::Slot::command, std::nullopt);
            },
            [this](const fx::KeepLockedInSlot&) {
              services_.feedback.setShown(Notice::Slot::command, Notice::collectionLocked);
            },
            [this](const fx::MirrorLock& m) {
              update([&](State& s) { s.isCollectionLocked = m.locked; });
            },
            [this](const fx::Announce& a) {
              update([&](State& s) { s.announcement = kit::Announcement::joined(a.id); });
            },
            [this](const fx::KeepLastCopy& k) {
              update([&](State& s) {
                s.lastCopyKept = kit::AsItIs::LastCopy{.entryID = k.id, .change = k.change};
              });
            },
            [this](const fx::SaveSoon&) { services_.session.saveSoon(); },
            [this](const fx::UpdateBar&) { updateHUD(settings().copyFeedbackEnabled); },
            [this](const fx::AnnounceNewFlow&) { announceNewFlow(); },
            [this](const fx::Propose& p) { offers_->proposeWhatItReadsAs(p.id); },
            [this](const fx::Tell& t) {
              switch (t.what) {
                case fx::Tell::copyTooLarge: services_.feedback.present(Notice::copyTooLarge); break;
                case fx::Tell::flowFull:
                  services_.feedback.present(Notice::flowFull(t.pending, t.limit));
                  break;
                case fx::Tell::oldestDropped: services_.feedback.present(Notice::oldestDropped); break;
              }
            },
            [this](const fx::CopyNotKept& c) { services_.bar.copyNotKept(c.why); },
            [this](const fx::SayLocked&) { sayLocked(); },
        },
        effect);
  }
}

void FlowController::sayLocked() {
  update([](State& s) { s.lockedFeedbackShown = true; });
  const Feedback::Gauge gauge = services_.feedback.gauge();
  services_.bar.say(kit::Refusal(kit::Refusal::flowLocked).noticeIn(services_.feedback.words()),
                     gauge.pending, gauge.limit);
}

void FlowController::protectedFilesCopied(int64_t readAt) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::optional<kit::AsItIs::LastCopy>& lastCopyKept = state_.value().lastCopyKept;
  if (!services_.store.isOn() || !lastCopyKept || lastCopyKept->change != readAt) {
    return;
  }
  std::vector<core::EntryView> waiting;
  for (const auto& view : services_.store.views()) {
    if (!view.consumed && !view.skipped) waiting.push_back(view);
  }
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  const std::string id = lastCopyKept->entryID;
  const auto isWaiting = [&waiting](const std::string& candidate) {
    return std::any_of(waiting.begin(), waiting.end(),
                       [&candidate](const auto& view) { return view.id == candidate; });
  };
  if (!isWaiting(id)) return;
  const bool next = waiting.front().id == id;
  std::set<std::string> cannotWait;
  for (const auto& kept : state_.value().copiesThatCannotWait) {
    if (isWaiting(kept)) cannotWait.insert(kept);
  }
  cannotWait.insert(id);
  update([&](State& s) { s.copiesThatCannotWait = std::move(cannotWait); });
  services_.journal.record("copy.fileProtected",
                            {{"waiting", static_cast<int64_t>(waiting.size())}});
  services_.feedback.present(Notice::fileMustBePastedFirst(next));
}

bool FlowController::addDropped(const Reading& reading,
                                const std::optional<core::SourceData>& source,
                                const std::string& origin) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const PasteFlowStore& store = services_.store;
  if (!store.isOn() || reading.empty() || aRunHoldsTheFlow()) return false;
  const bool finishedBefore = store.isFinished();
  PasteFlowStore::Representations representations = PasteFlowStore::representations(reading);
  const std::vector<std::string> types = typesOf(representations);
  core::CopyReport report;
  report.event = services_.store.capture(std::move(representations), source);
  kit::FlowCopy::Facts facts = factsAfter(report, types, finishedBefore);
  facts.origin = origin;
  const kit::FlowCopy::Outcome outcome = kit::FlowCopy::added(facts);
  carryOut(outcome.effects);
  return outcome.joined;
}

std::vector<std::string> FlowController::addCaptured(const std::vector<std::string>& values,
                                                     const std::optional<core::SourceData>& source) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::vector<std::string> ids;
  for (const std::string& value : values) {
    const Reading reading{{std::string(core::kUtf8PlainText), {value.begin(), value.end()}}};
    if (!addDropped(reading, source, "capture")) break;
    const auto newest = newestCopy();
    if (!newest) break;
    ids.push_back(newest->id);
  }
  return ids;
}

}  // namespace tavilune::app
