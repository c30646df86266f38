// Paste All: every waiting copy into the application in front, merged into
// one paste when the copies merge, otherwise one paste per copy with a pause
// between them. One batch at a time. What a paste carries is decided when
// its write comes, from the copies that still wait then: a ⌘V the person
// pressed during the settle wait has taken its copy, which must not be
// pasted a second time.
#include <chrono>
#include <unordered_set>

#include "app/Features/flow_follow_up.h"
#include "app/Features/flow_pasting.h"
#include "app/Services/settings_store_app_settings.h"
#include "base/main_thread.h"
#include "core/engine/incoming_conversions.h"
#include "core/item/representation.h"
#include "kit/Paste/paste_target.h"

namespace tavilune::app {

// Gathers the waiting copies and sends them to one application as a batch. Both triggers end in
// sendBatch, which filters the ids, checks the target and picks a route: sendMerged for copies
// that merge, sendEach for the rest. Either route runs inside runBatch, and batch_ keeps a second
// sendBatch out while it runs. The payload closures read the store again at the write and note in
// `sent` what they gave, so that didSend consumes just those copies.
std::function<PasteForm()> FlowPasting::batchForm(const Target& target) {
  return [filesOnly = target.filesOnly] {
    return PasteForm{.asCopiedAt = std::nullopt, .filesOnly = filesOnly};
  };
}

void FlowPasting::pasteAllTriggered() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return;
  std::vector<std::string> ids;
  for (const core::EntryView& view : services_.store.views()) {
    if (!view.consumed && !view.skipped) ids.push_back(view.id);
  }
  sendBatch(ids);
}

void FlowPasting::pasteAllTriggeredFromUI() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return;
  const std::optional<platform::RunningApplication> last = services_.environment.lastActiveApp();
  // The remembered application may have quit since, so its pid is looked up again before anything
  // is hidden.
  const auto running = last ? services_.workspace.runningApplication(last->pid) : std::nullopt;
  if (!last || last->terminated || !running || running->terminated) {
    return show(Notice::noPasteTarget);
  }
  services_.application.hide();
  services_.workspace.activateIgnoringOtherApps(last->pid);
  const platform::Nanoseconds deadline = services_.executor.clock().uptime() + activationPatience;
  // pasteAllTriggered collects the ids only after the wait, so a copy pasted or skipped meanwhile
  // is left out.
  scope_.spawn(waitForActivation(*last, deadline, [this] { pasteAllTriggered(); }));
}

// The application and the closure are taken by value because the coroutine outlives its caller's
// locals. It looks every 50 ms until the deadline, about twenty times for a patience of 1 s, then
// wants the application still active 120 ms later. A sleep that returns false was cancelled, and
// the wait then ends without a notice.
platform::Task<> FlowPasting::waitForActivation(platform::RunningApplication application,
                                                platform::Nanoseconds deadline,
                                                std::function<void()> then) {
  while (!isActiveNow(application)) {
    if (services_.executor.clock().uptime() >= deadline) {
      show(Notice::targetNotActivated);
      co_return;
    }
    const bool looked = co_await platform::sleep(activationLook);
    if (!looked) co_return;
  }
  // It must stay in front a moment: a window that flashes up and goes takes no paste.
  const bool stayed = co_await platform::sleep(activationStays);
  if (!stayed) co_return;
  if (isActiveNow(application)) {
    then();
  } else {
    show(Notice::targetLostFocus);
  }
}

// Whenever this returns none the notice is already up, so a caller just returns. Accessibility is
// tested first, so its notice wins when both checks would fail.
std::optional<platform::RunningApplication> FlowPasting::batchTarget() {
  if (!services_.probe.isAccessibilityGranted()) {
    show(Notice::pasteNeedsAccessibility);
    return std::nullopt;
  }
  // A batch makes no exception for the first-launch lesson.
  std::optional<platform::RunningApplication> front = services_.probe.frontmostApplication();
  if (!front || isOwn(*front)) {
    show(Notice::noPasteTarget);
    return std::nullopt;
  }
  return front;
}

void FlowPasting::sendBatch(const std::vector<std::string>& ids) {
  if (runGoesOn(services_) || batch_.isRunning()) return;
  const PasteFlowStore& store = services_.store;
  if (!store.isOn()) return show(Notice::flowOff);

  // Walking the store's views instead of `ids` puts the batch in the store's order and drops
  // repeats: ids c, a, a against views a, b, c give a, c.
  const std::unordered_set<std::string> requested(ids.begin(), ids.end());
  std::vector<std::string> kept;
  for (const core::EntryView& view : services_.store.views()) {
    if (requested.contains(view.id) && !view.consumed && !view.skipped) kept.push_back(view.id);
  }
  if (kept.empty()) return show(Notice::nothingToPaste);

  const std::optional<platform::RunningApplication> front = batchTarget();
  if (!front) return;
  const bool filesOnly = kit::PasteTargetRule::takesFilesOnly(services_.probe.frontBundleID(),
                                                              services_.probe.focusedRole);
  // The count covers the store's waiting texts, so a single one refuses the whole batch, files
  // included.
  if (filesOnly && store.waitingTextCount() > 0) {
    services_.journal.record(
        "paste.finder",
        {{"choice", "refused"}, {"pending", static_cast<int64_t>(kept.size())}, {"all", true}});
    return show(Notice::finderWouldMakeAFile);
  }

  const Target target{.application = *front, .filesOnly = filesOnly};
  switch (store.selectedSupport(kept)) {
    case core::PasteAllSupportKind::Text:
    case core::PasteAllSupportKind::MixedRich:
    case core::PasteAllSupportKind::Files: {
      // Merged here first, so that copies which cannot be prepared are refused before a batch is
      // announced. The write reuses this result if nothing has changed by then.
      Payload made = mergedPayload(kept);
      if (!made) return show(Notice::itemNotPrepared);
      return startBatch(sendMerged(target, std::move(kept), std::move(*made)), /*shaped=*/false);
    }
    case core::PasteAllSupportKind::Empty:
    case core::PasteAllSupportKind::Unsupported:
      return startBatch(sendEach(target, std::move(kept)), /*shaped=*/false);
  }
}

FlowPasting::Payload FlowPasting::mergedPayload(const std::vector<std::string>& ids) const {
  if (ids.empty()) return std::nullopt;
  const PasteFlowStore& store = services_.store;
  switch (store.selectedSupport(ids)) {
    case core::PasteAllSupportKind::Text:
    case core::PasteAllSupportKind::MixedRich: {
      const std::string text = store.selectedText(ids);
      // An empty string would still count as a payload, and its copies would be consumed for a
      // paste of nothing.
      if (text.empty()) return std::nullopt;
      return Representations{core::Representation::plain_text(text)};
    }
    case core::PasteAllSupportKind::Files: {
      Representations files;
      for (std::vector<uint8_t>& address : store.selectedFiles(ids)) {
        files.push_back(
            core::Representation::adopt(std::string(core::kFileUrl), std::move(address)));
      }
      return files;
    }
    case core::PasteAllSupportKind::Empty:
    case core::PasteAllSupportKind::Unsupported:
      break;
  }
  return std::nullopt;
}

platform::Task<> FlowPasting::sendMerged(Target target, std::vector<std::string> kept,
                                         Representations made) {
  auto sent = std::make_shared<std::vector<std::string>>();
  Delivery delivery{.target = target.application,
                    .via = pasteAllLabel,
                    .payload = [this, kept, made, sent]() -> Payload {
                      // Say `kept` is a, b, c and the person's own paste takes b during the settle
                      // wait. `still` is then a, c, which differs from `kept`, so those two are
                      // merged afresh; had nothing changed, `made` would go out as it is.
                      std::vector<std::string> still = stillWaiting(kept);
                      Payload payload = still == kept ? Payload(made) : mergedPayload(still);
                      if (payload) *sent = std::move(still);
                      return payload;
                    },
                    .form = batchForm(target),
                    .didSend =
                        [this, sent] { services_.store.consumeSelected(*sent); }};
  platform::Task<Attempt> sending = deliver(std::move(delivery));
  const Attempt attempt = co_await std::move(sending);
  if (!attempt.outcome.wasSent()) {
    report(attempt, nothingWrittenNow());
    co_return;
  }
  // The store was refreshed as the paste went out.
  followUp(services_, flow_);
}

platform::Task<> FlowPasting::sendEach(Target target, std::vector<std::string> kept) {
  const PasteFlowStore& store = services_.store;
  // Set by the sleep at the end of a round and acted on at the head of the next, where the stop
  // gets its notice. The loop condition is tested before it, so a batch with nothing left ends
  // quietly even when cancelled.
  bool cancelled = false;
  // Ends once none of the batch's copies waits, whoever pasted them.
  while (!stillWaiting(kept).empty()) {
    if (cancelled || !store.isOn() || !isActiveNow(target.application)) {
      show(Notice::batchStopped);
      co_return;
    }
    auto sent = std::make_shared<std::optional<std::string>>();
    Delivery delivery{.target = target.application,
                      .via = batchLabel,
                      .payload = [this, kept, sent]() -> Payload {
                        // Chosen at the write, so each round sends the first copy that waits then.
                        // A copy taken meanwhile is passed over, and when none is left nothing is
                        // written or consumed.
                        const std::vector<std::string> still = stillWaiting(kept);
                        if (still.empty()) return std::nullopt;
                        std::vector<core::RepresentationData> payload =
                            services_.store.payloadOf(still.front());
                        if (payload.empty()) return std::nullopt;
                        *sent = still.front();
                        return core::to_representations(std::move(payload));
                      },
                      .form = batchForm(target),
                      .didSend =
                          [this, sent] {
                            if (!*sent) return;
                            services_.store.consumeSelected({**sent});
                          }};
    platform::Task<Attempt> sending = deliver(std::move(delivery));
    const Attempt attempt = co_await std::move(sending);
    // The copies not yet sent stay waiting.
    if (!attempt.outcome.wasSent()) {
      report(attempt, nothingWrittenNow());
      co_return;
    }
    // The store was refreshed as the paste went out.
    followUp(services_, flow_);
    // Leaves before the pause, so a batch of three copies pauses twice, not three times.
    if (stillWaiting(kept).empty()) break;
    // Even without a pause, the sleep is where a cancelled batch learns it.
    cancelled = !co_await platform::sleep(
        pasteDelay(services_.settingsStore.settings().pasteDelayMilliseconds));
  }
}

void FlowPasting::startBatch(platform::Task<> body, bool shaped) {
  // Told before the start: a body that ran to its end at once would otherwise report the end
  // before the beginning.
  hooks_.batchChanged(shaped ? kit::FlowRun::pasteAllAs : kit::FlowRun::pasteAll);
  batch_ = scope_.start(runBatch(std::move(body)));
}

// Owns the body for as long as it runs. batch_ is emptied before the hook is told, so whoever
// reacts to the end finds no batch there.
platform::Task<> FlowPasting::runBatch(platform::Task<> body) {
  co_await std::move(body);
  batch_ = {};
  hooks_.batchChanged(std::nullopt);
}

// The hook is told of an end whether or not a batch was running, so it must accept one without a
// beginning.
void FlowPasting::stopBatch() {
  batch_.cancel();
  batch_ = {};
  hooks_.batchChanged(std::nullopt);
}

}  // namespace tavilune::app
