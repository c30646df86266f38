// Copies, drops and captured values coming into the Flow.
#include "app/Features/copy_intake.h"

#include <algorithm>
#include <utility>

#include "app/Features/flow_follow_up.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/ingest/capture_plan.h"
#include "core/item/representation.h"

namespace tavilune::app {
namespace {

// The decisions need the type names after the engine has taken the data, so callers collect them
// first, while the representations are still whole.
std::vector<std::string> typesOf(const PasteFlowStore::Representations& representations) {
  std::vector<std::string> types;
  types.reserve(representations.size());
  for (const auto& rep : representations) types.push_back(rep.type_identifier);
  return types;
}

}  // namespace

CopyIntake::CopyIntake(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  // All five hooks are called later without a test, so none may be empty.
  TAVILUNE_CHECK(hooks_.joined && hooks_.announceNewFlow && hooks_.propose &&
                 hooks_.rememberExisting && hooks_.changed);
}

ClipboardMonitor::Connections CopyIntake::monitorReadings() {
  // Held weakly so that the handlers do not keep the monitor alive. If it is gone when a reading
  // arrives, the copy is still taken, only without its change number.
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
          [this](const ClipboardMonitor::Representations& reading) { hooks_.rememberExisting(reading); }),
      .onProtectedFiles = callbacks_.bind([this](int64_t change) { protectedFilesCopied(change); }),
  };
}

void CopyIntake::mirrorLock() { setLocked(services_.store.isLocked()); }

// Calls the changed hook even when the value stays the same.
void CopyIntake::setLocked(bool locked) {
  isCollectionLocked_ = locked;
  hooks_.changed();
}

int64_t CopyIntake::pending() const {
  return static_cast<int64_t>(services_.store.statusView().pending);
}

// Returns a copy of the view, which stays valid when the store's list changes afterwards.
std::optional<core::EntryView> CopyIntake::newestCopy() const {
  const auto& views = services_.store.views();
  // The store's views stand in the list's order, each at its position: the
  // greatest position is the last.
  if (views.empty()) return std::nullopt;
  return views.back();
}

// For readings whose bytes are not checked yet: the check runs here, on the caller's thread, and
// the rest is the same path the monitor's copies take.
void CopyIntake::handleCopy(const Reading& reading, bool isExcluded,
                                const std::optional<core::SourceData>& source,
                                std::optional<int64_t> readAt) {
  takeCopy(core::TaviluneEngine::check_copy(PasteFlowStore::representations(reading)), isExcluded,
           source, readAt);
}

// The order matters: what held before the copy is noted, the engine observes it, the facts are
// gathered from the store as it then stands, and the decisions made from them are carried out.
void CopyIntake::takeCopy(const core::CheckedCopy& copy, bool isExcluded,
                              const std::optional<core::SourceData>& source,
                              std::optional<int64_t> readAt) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const PasteFlowStore& store = services_.store;
  // With the Flow off, or with nothing in the copy, the engine is not told and nothing is
  // journalled.
  if (!store.isOn() || copy.read().empty()) return;
  // Must be read before observeCopy, which can change the answer; the decisions compare the Flow
  // before the copy with the Flow after it.
  const bool finishedBefore = store.isFinished();
  const std::vector<std::string> types = typesOf(copy.read());
  const core::CopyReport report = services_.store.observeCopy(copy, isExcluded, source);
  kit::FlowCopy::Facts facts = factsAfter(report, types, finishedBefore);
  // These three are known only for a clipboard copy, so factsAfter leaves them at their defaults
  // and a drop goes without them.
  facts.excluded = isExcluded;
  facts.sourceName = source ? std::optional(source->name) : std::nullopt;
  facts.readAt = readAt;
  carryOut(kit::FlowCopy::copied(facts).effects);
}

kit::FlowCopy::Facts CopyIntake::factsAfter(const core::CopyReport& report,
                                                const std::vector<std::string>& types,
                                                bool finishedBefore) const {
  // This is the last view in the store whatever the report says, so on its own it does not prove
  // that the copy joined.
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
      .maxItems = services_.settingsStore.settings().maxItems,
      .mirroredLock = isCollectionLocked_,
      .engineLock = services_.store.isLocked(),
      .lockedNoticeSaid = lockedFeedbackShown_,
  };
}

// Effects run one after another in the order the decisions list them. The visitor has no catch-all
// branch, so a new kind of effect does not compile until it is handled here.
void CopyIntake::carryOut(const std::vector<kit::FlowCopy::Effect>& effects) {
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
            [this](const fx::MirrorLock& m) { setLocked(m.locked); },
            [this](const fx::Announce& a) { hooks_.joined(a.id); },
            [this](const fx::KeepLastCopy& k) {
              // The change number is kept beside the id so that protectedFilesCopied can tell
              // whether a later report is about this same copy.
              lastCopyKept_ = kit::AsItIs::LastCopy{.entryID = k.id, .change = k.change};
              hooks_.changed();
            },
            [this](const fx::SaveSoon&) { services_.session.saveSoon(); },
            [this](const fx::UpdateBar&) {
              // The setting is read when the effect runs, not when the copy arrived.
              flow_.updateHUD(services_.settingsStore.settings().copyFeedbackEnabled);
            },
            [this](const fx::AnnounceNewFlow&) { hooks_.announceNewFlow(); },
            [this](const fx::Propose& p) { hooks_.propose(p.id); },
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

void CopyIntake::sayLocked() {
  // The next copy's facts carry this flag as lockedNoticeSaid, which lets the decisions leave the
  // notice out from then on.
  lockedFeedbackShown_ = true;
  hooks_.changed();
  const Feedback::Gauge gauge = services_.feedback.gauge();
  services_.bar.say(kit::Refusal(kit::Refusal::flowLocked).noticeIn(services_.feedback.words()),
                     gauge.pending, gauge.limit);
}

// Concerns only the copy kept last. If that one was kept at change 7 and the report is for change
// 8, nothing happens.
void CopyIntake::protectedFilesCopied(int64_t readAt) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!services_.store.isOn() || !lastCopyKept_ || lastCopyKept_->change != readAt) {
    return;
  }
  std::vector<core::EntryView> waiting;
  for (const auto& view : services_.store.views()) {
    if (!view.consumed && !view.skipped) waiting.push_back(view);
  }
  // Sorted by position so that the front is the first copy still waiting, which decides the
  // wording of the notice.
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  const std::string id = lastCopyKept_->entryID;
  const auto isWaiting = [&waiting](const std::string& candidate) {
    return std::any_of(waiting.begin(), waiting.end(),
                       [&candidate](const auto& view) { return view.id == candidate; });
  };
  // A copy already pasted or skipped needs no notice. Past this line the waiting list holds at
  // least this copy, so front() below is valid.
  if (!isWaiting(id)) return;
  const bool next = waiting.front().id == id;
  // The set is rebuilt rather than added to, which drops the ids that no longer wait. If it held A
  // and B, A was pasted since and C is reported now, it becomes B and C.
  std::set<std::string> cannotWait;
  for (const auto& kept : copiesThatCannotWait_) {
    if (isWaiting(kept)) cannotWait.insert(kept);
  }
  cannotWait.insert(id);
  copiesThatCannotWait_ = std::move(cannotWait);
  hooks_.changed();
  services_.journal.record("copy.fileProtected",
                            {{"waiting", static_cast<int64_t>(waiting.size())}});
  services_.feedback.present(Notice::fileMustBePastedFirst(next));
}

// Returns whether the value joined the Flow. Unlike a clipboard copy, a drop is refused while a
// run goes on.
bool CopyIntake::addDropped(const Reading& reading,
                                const std::optional<core::SourceData>& source,
                                const std::string& origin) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const PasteFlowStore& store = services_.store;
  if (!store.isOn() || reading.empty() || runGoesOn(services_)) return false;
  const bool finishedBefore = store.isFinished();
  PasteFlowStore::Representations representations = PasteFlowStore::representations(reading);
  // Taken before the representations are moved into the store on the way to the engine.
  const std::vector<std::string> types = typesOf(representations);
  core::CopyReport report;
  // A drop yields only an event, so it is put into an otherwise empty report and factsAfter can
  // serve both ways in.
  report.event = services_.store.capture(std::move(representations), source);
  kit::FlowCopy::Facts facts = factsAfter(report, types, finishedBefore);
  facts.origin = origin;
  const kit::FlowCopy::Outcome outcome = kit::FlowCopy::added(facts);
  carryOut(outcome.effects);
  return outcome.joined;
}

// Each value goes in as its own plain-text drop, in order, and the first one that does not join
// ends the loop. The ids therefore match the leading values: of three values with the second
// refused, one id comes back and the third is never tried.
std::vector<std::string> CopyIntake::addCaptured(const std::vector<std::string>& values,
                                                     const std::optional<core::SourceData>& source) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::vector<std::string> ids;
  for (const std::string& value : values) {
    const Reading reading{{std::string(core::kUtf8PlainText), {value.begin(), value.end()}}};
    if (!addDropped(reading, source, "capture")) break;
    // Nothing else can join between the drop and this line, as both run on the main thread, so the
    // newest view is the value just added.
    const auto newest = newestCopy();
    if (!newest) break;
    ids.push_back(newest->id);
  }
  return ids;
}

}  // namespace tavilune::app
