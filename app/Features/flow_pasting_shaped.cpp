// Paste All As: every waiting copy as one text in the chosen shape, made when
// the write comes and consumed once the ⌘V went out.
#include "app/Features/flow_follow_up.h"
#include "app/Features/flow_pasting.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Interface/shape_words.h"
#include "kit/Paste/paste_target.h"

namespace tavilune::app {

// The refusals run in order and the first that applies ends the call. A run holding the Flow or a
// batch already going returns without a notice, while Flow off, an empty Flow and the Finder each
// show one. Whether the copies can take the shape is not known here; sendShaped finds that out at
// the write.
void FlowPasting::pasteAll(kit::PasteShape shape) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_) || batch_.isRunning()) return;
  if (!services_.store.isOn()) return show(Notice::flowOff);
  const uint64_t pending = services_.store.statusView().pending;
  if (pending == 0) return show(Notice::nothingToPaste);
  const std::optional<platform::RunningApplication> front = batchTarget();
  if (!front) return;
  // A shape is text, which the Finder would make a file of, whatever waits.
  if (kit::PasteTargetRule::takesFilesOnly(services_.probe.frontBundleID(),
                                           services_.probe.focusedRole)) {
    services_.journal.record(
        "paste.finder", {{"choice", "refused"}, {"pending", pending}, {"shape", shape.rawValue()}});
    return show(Notice::finderWouldMakeAFile);
  }
  startBatch(sendShaped(*front, shape), /*shaped=*/true);
}

platform::Task<> FlowPasting::sendShaped(platform::RunningApplication target,
                                         kit::PasteShape shape) {
  // Shared by the two callbacks and the code after the await, so the result of the shaping
  // outlives the callback that made it. Each payload call sets one of the two fields; if both are
  // still unset afterwards, no payload was asked for.
  struct Boxes {
    std::optional<std::vector<std::string>> ids;
    bool notShaped = false;
  };
  auto boxes = std::make_shared<Boxes>();
  Delivery delivery{
      .target = target,
      .via = pasteAllAsLabel,
      .payload = [this, boxes, shape]() -> Payload {
        core::ShapedKind shaped = services_.store.pasteAllAs(
            static_cast<core::PasteShapeKind>(static_cast<kit::PasteShape::Value>(shape)));
        return std::visit(
            base::overloaded{
                [&](core::shaped_kind::Ready& ready) -> Payload {
                  boxes->ids = std::move(ready.ids);
                  return Representations{core::Representation::plain_text(ready.text)};
                },
                [&](const auto&) -> Payload {
                  boxes->notShaped = true;
                  return std::nullopt;
                },
            },
            shaped);
      },
      .form = [] { return PasteForm{}; },
      .didSend =
          [this, boxes] {
            // Only the copies that went into the text are consumed, so one that arrives after the
            // shaping keeps waiting.
            if (!boxes->ids) return;
            services_.store.consumeSelected(*boxes->ids);
          }};
  platform::Task<Attempt> sending = deliver(std::move(delivery));
  const Attempt attempt = co_await std::move(sending);

  const bool sent = attempt.outcome.wasSent();
  services_.journal.record("shape.paste",
                            {{"shape", shape.rawValue()},
                             {"copies", static_cast<int64_t>(boxes->ids ? boxes->ids->size() : 0)},
                             {"sent", sent}});
  const uint64_t pending = services_.store.statusView().pending;
  if (!sent) {
    // With "Ada" and a picture waiting, no text is made and pending is 2, so the bar gives the
    // reason. If nothing waits any more, the attempt's own outcome is reported instead.
    if (boxes->notShaped && pending > 0) {
      services_.bar.say(kit::NotifNotice{.title = std::string(kit::ShapeWords::notPasted),
                                          .message = std::string(kit::ShapeWords::notText),
                                          .shorter = std::string(kit::ShapeWords::notTextShorter)},
                         static_cast<int64_t>(pending),
                         services_.settingsStore.settings().maxItems);
      co_return;
    }
    {
      report(attempt, nothingWrittenNow());
      co_return;
    }
  }
  // The store was refreshed as the paste went out.
  followUp(services_, flow_);
  // Counted afresh, because a copy outside the pasted text may still wait, and then the Flow is
  // not done.
  if (services_.store.statusView().pending == 0) services_.bar.allPasted();
}

}  // namespace tavilune::app
