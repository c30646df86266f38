// The bar's announcement of a copy that just joined, and the previous Flow:
// announced when a new Flow starts, forgotten when its time is over, brought
// back when the person asks.
#include "app/Features/copy_announcer.h"

#include <utility>

#include "app/Features/flow_follow_up.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/notif_extras.h"

namespace tavilune::app {

// The services and the Flow are held by reference, so both must outlive the announcer. The
// callbacks registered here are bound through callbacks_.
CopyAnnouncer::CopyAnnouncer(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  // Both hooks are called later without a test, and an empty std::function would throw at that
  // call.
  TAVILUNE_CHECK(hooks_.detector && hooks_.changed);
  services_.thumbnails.whenArrived(
      callbacks_.bind([this](const std::string& id) { thumbnailArrived(id); }));
  // A change to another setting leaves the mapped value equal, so it is filtered out. The first
  // value is dropped too: updateHUD runs from here only once the switch takes a different value.
  copyFeedbackObserver_ = services_.settingsStore.publishedSettings()
                              .stream()
                              .map([](const AppSettings& s) { return s.copyFeedbackEnabled; })
                              .removeDuplicates()
                              .dropFirst()
                              .connect(callbacks_.bind([this](bool enabled) { updateHUD(enabled); }));
}

void CopyAnnouncer::setAnnouncement(kit::Announcement::State announcement) {
  announcement_ = std::move(announcement);
  hooks_.changed();
}

void CopyAnnouncer::joined(const std::string& id) { setAnnouncement(kit::Announcement::joined(id)); }

// Pasting a copy other than the announced one leaves the bar as it is, so a newer announcement is
// not hidden by an older paste.
void CopyAnnouncer::pasted(const std::string& id) {
  if (announcement_.entryID != id) return;
  announcement_.entryID.reset();
  hooks_.changed();
  services_.bar.hide();
}

void CopyAnnouncer::updateHUD(bool copyFeedbackEnabled) {
  TAVILUNE_CHECK_MAIN_THREAD();
  kit::Announcement::Outcome outcome = kit::Announcement::update(
      announcement_, {.copyFeedbackEnabled = copyFeedbackEnabled,
                      .flowOn = services_.store.isOn(),
                      .views = services_.store.views()});
  // The state is stored before the step is carried out, so the changed hook has already run when
  // the bar shows or hides. Only outcome.state is moved from; outcome.step is still whole for the
  // visit.
  setAnnouncement(std::move(outcome.state));
  std::visit(base::overloaded{
                 [this](const kit::Announcement::Show& show) { announce(show.entry); },
                 [this](const kit::Announcement::Hide&) { services_.bar.hide(); },
                 [](const kit::Announcement::Leave&) {},
             },
             outcome.step);
}

// Every value is looked up at the time of the call, the thumbnail included. That is why calling it
// again for the same entry is enough to add a picture that came late.
void CopyAnnouncer::announce(const core::EntryView& entry) {
  const kit::ItemKind kind = kit::KindDetector::kind(entry.kind, entry.preview, &hooks_.detector());
  const core::FlowStatusView& status = services_.store.statusView();
  services_.bar.show(static_cast<int64_t>(status.pending), static_cast<int64_t>(status.total),
                      kit::KindDetector::title(entry.preview, kind), std::string(kit::name(kind)),
                      static_cast<int64_t>(entry.estimated_size), services_.thumbnails.image(entry),
                      services_.settingsStore.settings().maxItems);
}

void CopyAnnouncer::thumbnailArrived(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // While the announcement is still due the bar is left alone, since announce looks up the
  // thumbnail itself whenever it runs.
  if (announcement_.entryID != id || announcement_.due) return;
  for (const core::EntryView& entry : services_.store.views()) {
    if (entry.id == id) return announce(entry);
  }
}

void CopyAnnouncer::announceNewFlow() {
  const auto previous = services_.store.previousFlow();
  services_.journal.record("flow.new",
                            {{"previous", previous ? static_cast<int64_t>(previous->count) : 0}});
  // The bar speaks only when the store marks the previous Flow with new_flow, but the timer below
  // is set in either case.
  if (previous && previous->new_flow) {
    services_.bar.newFlowStarted(static_cast<int64_t>(previous->count));
  }
  forgetThePreviousFlowInTime();
}

void CopyAnnouncer::forgetThePreviousFlowInTime() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto previous = services_.store.previousFlow();
  if (!previous || previous->seconds_left == 0) return;
  // The margin is one second: with 30 seconds left the task runs after 31, when that Flow's time
  // is surely over.
  const auto delay = std::chrono::seconds(previous->seconds_left) + forgetMargin;
  // Never cancelled: when that Flow came back or a newer one replaced it,
  // the engine finds nothing over its time and the task does nothing.
  services_.executor.main().postAfter(delay, callbacks_.bind([this] {
    if (services_.store.expirePrevious()) services_.journal.record("flow.previous.forgotten");
  }));
}

void CopyAnnouncer::bringBackPreviousFlow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return;
  const bool restored = services_.store.restorePrevious();
  // Read after the restore, so a success is journalled with the counts of the Flow brought back. A
  // failed attempt is journalled too, before the early return.
  const core::FlowStatusView& status = services_.store.statusView();
  services_.journal.record("flow.bringBack",
                            {{"restored", restored},
                             {"total", static_cast<int64_t>(status.flow_total)},
                             {"pending", static_cast<int64_t>(status.pending)}});
  if (!restored) return;
  // The store refreshed already.
  followUp(services_, flow_);
  services_.bar.said(std::string(kit::NotifExtras::broughtBack));
}

}  // namespace tavilune::app
