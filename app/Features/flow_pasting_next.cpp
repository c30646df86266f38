// Paste Next: the next copy into the application in front. The engine begins
// the paste only when the delivery's write comes, and commits it only once
// the ⌘V went out; a paste begun and not sent is released.
#include <variant>

#include "app/Features/flow_pasting.h"
#include "base/main_thread.h"
#include "core/ffi/incoming_conversions.h"
#include "base/overloaded.h"

namespace tavilune::app {

platform::Task<> FlowPasting::pasteNextAndWait() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runHoldsTheFlow()) co_return;
  if (!co_await hooks_.settleBeforeAPaste()) co_return;

  core::TaviluneEngine& engine = services_.store->engine();
  if (!engine.is_enabled()) co_return show(Notice::flowOff);
  if (!engine.wants_paste()) co_return show(Notice::nothingToPaste);

  const std::optional<platform::RunningApplication> front = services_.probe.frontmostApplication();
  if (!front || front->terminated || (isOwn(*front) && !services_.environment->lessonTakesPastes())) {
    co_return show(Notice::noPasteTarget);
  }
  if (!services_.probe.isAccessibilityGranted()) co_return show(Notice::pasteNeedsAccessibility);

  // Shared by the delivery's closures and the code after it.
  struct Boxes {
    std::optional<PasteFlowStore::PreparedPaste> prepared;
    std::optional<core::FlowOutcomeKind> outcome;
    bool finderRefused = false;
  };
  auto boxes = std::make_shared<Boxes>();

  const Attempt attempt = co_await deliver(
      *front, pasteNextLabel,
      [this, boxes]() -> Payload {
        PasteFlowStore::NextPaste next = flow_.nextPaste();
        return std::visit(
            base::overloaded{
                [&](PasteFlowStore::PreparedPaste& prepared) -> Payload {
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
      [boxes] { return boxes->prepared ? boxes->prepared->form : PasteForm{}; },
      [this, boxes] {
        if (!boxes->prepared) return;
        boxes->outcome = services_.store->engine().finish_paste(boxes->prepared->tx, true);
        services_.store->refresh();
      });

  if (!attempt.outcome.wasSent()) {
    if (boxes->prepared) engine.finish_paste(boxes->prepared->tx, false);
    if (boxes->finderRefused) co_return;
    co_return report(attempt, nothingWrittenNow());
  }
  services_.feedback->setShown(Notice::Slot::command, std::nullopt);
  if (boxes->outcome) flow_.handlePasteOutcome(*boxes->outcome);
  if (boxes->prepared) flow_.pasteLeft(*boxes->prepared, boxes->outcome, /*left=*/true);
}

void FlowPasting::pasteNextFromTheNotif() {
  TAVILUNE_CHECK_MAIN_THREAD();
  scope_.spawn(pasteNextFromTheNotifAndWait());
}

platform::Task<> FlowPasting::pasteNextFromTheNotifAndWait() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runHoldsTheFlow()) co_return;
  // A press on our own window would otherwise paste into it.
  if (services_.probe.ownsTheKeyboard() && !services_.environment->lessonTakesPastes()) {
    co_return show(Notice::noPasteTarget);
  }
  co_await pasteNextAndWait();
}

}  // namespace tavilune::app
