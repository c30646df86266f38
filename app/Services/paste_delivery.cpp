/*
 * Turns one paste request into a step of callbacks and hands it to the transactor, whose outcome
 * goes to the caller's `done`. The write, change count and post callbacks capture `this`, so this
 * object must outlive any step the transactor still holds.
 */
#include "app/Services/paste_delivery.h"

#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::app {

PasteDelivery::PasteDelivery(Needs given)
    : monitor_(given.monitor),
      writer_(given.writer),
      keystroke_(given.keystroke),
      access_(given.access),
      pasteboard_(given.pasteboard),
      transactor_(given.transactor) {}

void PasteDelivery::deliver(std::string via, std::function<bool()> isTargetReady,
                            std::function<Payload()> payload, std::function<PasteForm()> form,
                            PasteboardWriter::Settle settle, std::function<void()> didSend,
                            std::function<void(Outcome)> done) {
  TAVILUNE_CHECK_MAIN_THREAD();
  kit::PasteTransaction::Step step{
      .isTargetReady = std::move(isTargetReady),
      .write =
          [this, payload = std::move(payload), form = std::move(form), settle] {
            auto reps = payload();
            // A missing payload and an empty list are both refused here, before `form()` is asked
            // and before the writer is called.
            if (!reps || reps->empty()) return PasteboardWriter::Written::refused();
            return writer_.write(*reps, monitor_, form(), settle);
          },
      .currentChangeCount =
          [this]() -> int64_t {
            // Busy reads as a moved count: the paste is then not posted.
            auto held = access_.hold();
            if (!held) return -1;
            return pasteboard_.changeCount();
          },
      .post = [this, via] { return keystroke_.post(via); },
      .didSend = std::move(didSend),
  };
  // `via` may be moved only now, because the `post` callback above took its own copy.
  transactor_.deliver(std::move(step), std::move(via), std::move(done));
}

}  // namespace tavilune::app
