// The bar's announcement of a copy that just joined, and the previous Flow:
// announced when a new Flow starts, forgotten when its time is over, brought
// back when the person asks.
#include <algorithm>
#include <utility>

#include "app/Features/flow_controller.h"
#include "app/Features/flow_follow_up.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/notif_extras.h"

namespace tavilune::app {

// Works out the next announcement from the current one, then acts on the step that comes with it.
// The new state is stored first, because thumbnailArrived compares against it to tell which copy
// the bar is showing. Moving outcome.state away leaves outcome.step intact for the visit. Leave
// touches nothing, so the bar stays as it was.
void FlowController::updateHUD(bool copyFeedbackEnabled) {
  TAVILUNE_CHECK_MAIN_THREAD();
  kit::Announcement::Outcome outcome = kit::Announcement::update(
      state_.value().announcement, {.copyFeedbackEnabled = copyFeedbackEnabled,
                      .flowOn = services_.store.isOn(),
                      .views = services_.store.views()});
  update([&](State& s) { s.announcement = std::move(outcome.state); });
  std::visit(base::overloaded{
                 [this](const kit::Announcement::Show& show) { announce(show.entry); },
                 [this](const kit::Announcement::Hide&) { services_.bar.hide(); },
                 [](const kit::Announcement::Leave&) {},
             },
             outcome.step);
}

// The kind is found first because the title depends on it. The counts are read from the store at
// each call, so announcing the same copy again also brings them up to date.
void FlowController::announce(const core::EntryView& entry) {
  const kit::ItemKind kind = kit::KindDetector::kind(entry.kind, entry.preview, &connected().detector);
  const core::FlowStatusView& status = services_.store.statusView();
  services_.bar.show(static_cast<int64_t>(status.pending), static_cast<int64_t>(status.total),
                      kit::KindDetector::title(entry.preview, kind), std::string(kit::name(kind)),
                      static_cast<int64_t>(entry.estimated_size), services_.thumbnails.image(entry),
                      settings().maxItems);
}

// Shows the announced copy again now that its image is there. An image for another copy, or one
// that comes while the announcement is due, is ignored, and so is one whose copy has left the
// views. The announcement state itself is not changed.
void FlowController::thumbnailArrived(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const kit::Announcement::State& announcement = state_.value().announcement;
  if (announcement.entryID != id || announcement.due) return;
  for (const core::EntryView& entry : services_.store.views()) {
    if (entry.id == id) return announce(entry);
  }
}

// The journal gets a count of 0 when there is no previous Flow. The bar speaks only if that Flow
// is marked new_flow, but the forgetting is scheduled in either case.
void FlowController::announceNewFlow() {
  const auto previous = services_.store.previousFlow();
  services_.journal.record("flow.new",
                            {{"previous", previous ? static_cast<int64_t>(previous->count) : 0}});
  if (previous && previous->new_flow) {
    services_.bar.newFlowStarted(static_cast<int64_t>(previous->count));
  }
  forgetThePreviousFlowInTime();
}

void FlowController::forgetThePreviousFlowInTime() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto previous = services_.store.previousFlow();
  if (!previous || previous->seconds_left == 0) return;
  // With 30 seconds left the task runs after 30 seconds plus forgetMargin, so the time is over
  // when the engine is asked. Repeated calls each post a task, and the journal is written only by
  // one that really removed the Flow.
  const auto delay = std::chrono::seconds(previous->seconds_left) + forgetMargin;
  // Never cancelled: when that Flow came back or a newer one replaced it,
  // the engine finds nothing over its time and the task does nothing.
  services_.executor.main().postAfter(delay, callbacks_.bind([this] {
    if (services_.store.expirePrevious()) services_.journal.record("flow.previous.forgotten");
  }));
}

void FlowController::bringBackPreviousFlow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (aRunHoldsTheFlow()) return;
  const bool restored = services_.store.restorePrevious();
  const core::FlowStatusView& status = services_.store.statusView();
  // Recorded before the early return, so a failed attempt leaves a trace too; the counts are those
  // after the restore.
  services_.journal.record("flow.bringBack",
                            {{"restored", restored},
                             {"total", static_cast<int64_t>(status.flow_total)},
                             {"pending", static_cast<int64_t>(status.pending)}});
  if (!restored) return;
  // The store refreshed already.
  followUp(services_, *this);
  services_.bar.said(std::string(kit::NotifExtras::broughtBack));
}

}  // namespace tavilune::app
