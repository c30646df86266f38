// Paste Next: the next copy into the application in front. The engine begins
// the paste only when the delivery's write comes, and commits it only once
// the ⌘V went out; a paste begun and not sent is released.
#include <variant>

#include "app/Features/flow_follow_up.h"
#include "app/Features/flow_pasting.h"
#include "app/Services/then_tab_model.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {

// Pastes a single copy as a transaction on the store that is begun, then committed or released.
// pasteNextAndWait first settles what the last paste still owes, then refuses early for reasons it
// can name, then awaits deliver(). flow_.nextPaste() runs inside the payload closure, and its
// result travels through a shared Boxes to the form, to didSend, which commits, and to the code
// after the await, which releases if nothing was sent. The notif entry points add a keyboard check
// and then take the same path.
platform::Task<> FlowPasting::pasteNextAndWait(PasteboardWriter::Settle settle) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) co_return;
  {
    platform::Task<bool> settling = hooks_.settleBeforeAPaste();
    const bool settled = co_await std::move(settling);
    if (!settled) co_return;
  }

  PasteFlowStore& store = services_.store;
  // Read only after the await, since the store can change while the settling is under way.
  if (!store.isOn()) {
    show(Notice::flowOff);
    co_return;
  }
  if (!store.wantsPaste()) {
    show(Notice::nothingToPaste);
    co_return;
  }

  const std::optional<platform::RunningApplication> front = services_.probe.frontmostApplication();
  if (!front || front->terminated ||
      (isOwn(*front) && !services_.environment.lessonTakesPastes())) {
    show(Notice::noPasteTarget);
    co_return;
  }
  // targetIsReady repeats this test, but its plain false cannot say which check failed; here the
  // notice can.
  if (!services_.probe.isAccessibilityGranted()) {
    show(Notice::pasteNeedsAccessibility);
    co_return;
  }

  // Shared by the delivery's closures and the code after it.
  struct Boxes {
    std::optional<PasteFlowStore::PreparedPaste> prepared;
    std::optional<core::FlowOutcomeKind> outcome;
    bool finderRefused = false;
  };
  auto boxes = std::make_shared<Boxes>();

  Delivery delivery{
      .target = *front,
      .via = pasteNextLabel,
      .payload = [this, boxes]() -> Payload {
        PasteFlowStore::NextPaste next = flow_.nextPaste();
        return std::visit(base::overloaded{
                              [&](PasteFlowStore::PreparedPaste& prepared) -> Payload {
                                // Moved into the box because `next` ends with this closure, while
                                // the form and the tx are needed later.
                                boxes->prepared = std::move(prepared);
                                return core::to_representations(boxes->prepared->payload);
                              },
                              // nextPaste has journalled it and shown why.
                              [&](PasteFlowStore::WouldMakeAFile&) -> Payload {
                                boxes->finderRefused = true;
                                return std::nullopt;
                              },
                              [](PasteFlowStore::Nothing&) -> Payload { return std::nullopt; },
                          },
                          next);
      },
      .form = [boxes] { return boxes->prepared ? boxes->prepared->form : PasteForm{}; },
      .didSend =
          [this, boxes] {
            if (!boxes->prepared) return;
            boxes->outcome = services_.store.commitPaste(boxes->prepared->tx);
          },
      .settle = settle};
  platform::Task<Attempt> sending = deliver(std::move(delivery));
  const Attempt attempt = co_await std::move(sending);

  if (!attempt.outcome.wasSent()) {
    // Released before report(), so that nothingWrittenNow() asks the store with the paste already
    // given back.
    if (boxes->prepared) store.releasePaste(boxes->prepared->tx);
    if (boxes->finderRefused) co_return;
    {
      report(attempt, nothingWrittenNow());
      co_return;
    }
  }
  services_.feedback.setShown(Notice::Slot::command, std::nullopt);
  // The outcome stays none unless didSend committed a prepared paste.
  if (boxes->outcome) flow_.handlePasteOutcome(*boxes->outcome);
  if (boxes->prepared) flow_.pasteLeft(*boxes->prepared, boxes->outcome, /*left=*/true);
}

void FlowPasting::pasteNextFromTheNotif() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The scope holds the coroutine, so the caller returns without waiting for the paste.
  scope_.spawn(pasteNextFromTheNotifAndWait());
}

platform::Task<> FlowPasting::pasteNextFromTheNotifAndWait() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Tested here as well as in pasteNextAndWait, so that a press while runGoesOn holds ends before
  // the keyboard check can show a notice.
  if (runGoesOn(services_)) co_return;
  // A press on our own window would otherwise paste into it.
  if (services_.probe.ownsTheKeyboard() && !services_.environment.lessonTakesPastes()) {
    show(Notice::noPasteTarget);
    co_return;
  }
  platform::Task<> pasting = pasteNextAndWait();
  co_await std::move(pasting);
}

}  // namespace tavilune::app
