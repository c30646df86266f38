// The delivery step every paste of our own shares, the report of an attempt
// that did not go out, and the checks around them.
#include "app/Features/flow_pasting.h"

#include <unordered_set>

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "platform/completion.h"

namespace tavilune::app {

// Turns a Delivery into one awaited attempt, and a failed attempt into a notice. A paste method
// fills a Delivery and awaits deliver(), which resumes with the outcome and with whatever the
// payload closure produced; on a failure the caller hands both to report(). The payload is built
// only when the write asks for it, so the checks here read the store and the workspace at the
// moment they are called, not as they were when the paste was requested. Every hook must be set on
// construction.
FlowPasting::FlowPasting(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services),
      flow_(flow),
      hooks_(std::move(hooks)),
      scope_(services.executor) {
  TAVILUNE_CHECK(hooks_.reachFiles && hooks_.settleBeforeAPaste && hooks_.batchChanged);
}

platform::Task<FlowPasting::Attempt> FlowPasting::deliver(Delivery delivery) {
  // Shared by the payload closure, which fills it, and this coroutine, which reads it after
  // resuming. If the delivery ends before it asks for a payload, this stays none and report()
  // counts that as nothing written.
  auto given = std::make_shared<Payload>();
  std::function<void(std::function<void(Outcome)>)> start =
      [this, given, delivery = std::move(delivery)](std::function<void(Outcome)> done) {
        services_.delivery.deliver(
            std::string(delivery.via),
            callbacks_.bind([this, target = delivery.target] { return targetIsReady(target); }),
            callbacks_.bind([given, payload = delivery.payload] {
              *given = payload();
              return *given;
            }),
            callbacks_.bind([form = delivery.form] { return form(); }), delivery.settle,
            callbacks_.bind([didSend = delivery.didSend] { didSend(); }), std::move(done));
      };
  platform::Completion<Outcome> delivered = platform::completion<Outcome>(std::move(start));
  const Outcome outcome = co_await delivered;
  co_return Attempt{.outcome = outcome, .payload = *given};
}

// The delivery asks this after the caller's own checks, since the person can switch applications
// in between. Our own windows pass only while the lesson takes pastes.
bool FlowPasting::targetIsReady(const platform::RunningApplication& target) const {
  if (!services_.probe.isAccessibilityGranted()) return false;
  if (!isActiveNow(target)) return false;
  return !isOwn(target) || services_.environment.lessonTakesPastes();
}

// The application passed in is a snapshot, so its pid is looked up afresh. A process that has
// ended gives no record or a terminated one, and either counts as not active.
bool FlowPasting::isActiveNow(const platform::RunningApplication& application) const {
  const auto now = services_.workspace.runningApplication(application.pid);
  return now && !now->terminated && services_.workspace.isActive(application.pid);
}

bool FlowPasting::isOwn(const platform::RunningApplication& application) const {
  // Two absent identifiers count as the same application.
  return application.bundleID == services_.workspace.ownBundleID();
}

// The order matters: a Flow that is off gets flowOff whatever still waits. With it on, a store
// that still wants a paste had a copy that yielded nothing, hence itemNotPrepared.
Notice FlowPasting::nothingWrittenNow() const {
  const PasteFlowStore& store = services_.store;
  if (!store.isOn()) return Notice::flowOff;
  return store.wantsPaste() ? Notice::itemNotPrepared : Notice::nothingToPaste;
}

void FlowPasting::show(const Notice& notice) {
  services_.feedback.present(notice, Feedback::Surfaces::both());
}

void FlowPasting::report(const Attempt& attempt, const Notice& nothingWritten) {
  using Stage = kit::PasteTransaction::Stage;
  std::visit(base::overloaded{
                 [&](const kit::PasteTransaction::Sent&) {
                   services_.feedback.setShown(Notice::Slot::command, std::nullopt);
                 },
                 // Only when the application goes away: nothing to tell.
                 [](const kit::PasteTransaction::Cancelled&) {},
                 [&](const kit::PasteTransaction::NotSent& notSent) {
                   switch (notSent.stage.value) {
                     case Stage::target:
                       return show(Notice::targetNotInFront);
                     case Stage::busy:
                       return show(Notice::copyStillBeingRead);
                     case Stage::overwritten:
                       return show(Notice::clipboardChangedWhilePasting);
                     case Stage::post:
                       return show(Notice::pasteNotSent);
                     // The one stage that goes on below the switch: a failed write needs a look at
                     // the files before a notice can be chosen.
                     case Stage::write:
                       break;
                   }
                   const bool wroteNothing = !attempt.payload || attempt.payload->empty();
                   // Without a payload the hook gets an empty list; 0.05 limits the look to 50 ms.
                   const auto answers =
                       hooks_.reachFiles(attempt.payload.value_or(Representations{}), 0.05);
                   // A file in the way stays in the command slot; the writer already said so.
                   std::visit(
                       base::overloaded{
                           [&](const kit::FileHandOver::verdicts::Gone& gone) {
                             services_.feedback.setShown(
                                 Notice::Slot::command,
                                 Notice::fileNoLongerThere(gone.missing, gone.of));
                           },
                           [&](const kit::FileHandOver::verdicts::Protected& locked) {
                             services_.feedback.setShown(Notice::Slot::command,
                                                          Notice::fileProtected(locked.count));
                           },
                           [&](const kit::FileHandOver::verdicts::Deliver&) {
                             // The files did not stop the write. If there was nothing to write,
                             // the caller's notice explains it; a payload that was handed over but
                             // not written becomes itemNotPrepared.
                             show(wroteNothing ? nothingWritten : Notice(Notice::itemNotPrepared));
                           },
                       },
                       kit::FileHandOver::verdict(answers, /*leftAsItIs=*/false));
                 },
             },
             attempt.outcome.value);
}

// Keeps the order of `ids`, because callers compare the result with their own list or take its
// front as the next copy. With ids a, b, c and b consumed meanwhile, it gives a, c.
std::vector<std::string> FlowPasting::stillWaiting(const std::vector<std::string>& ids) const {
  std::unordered_set<std::string> waiting;
  for (const core::EntryView& view : services_.store.liveViews()) {
    if (!view.consumed && !view.skipped) waiting.insert(view.id);
  }
  std::vector<std::string> kept;
  for (const std::string& id : ids) {
    if (waiting.contains(id)) kept.push_back(id);
  }
  return kept;
}

}  // namespace tavilune::app
