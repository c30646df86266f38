/*
 * Sends pastes one at a time. A delivery joins the queue and starts the chain only when it is
 * idle; each one then sleeps until the settle time since the last dispatched paste is over, runs
 * its step, reports the outcome and hands on to the next. running_ stays true through sleeps and
 * done callbacks, so a delivery asked for inside a callback is queued instead of running within
 * the other.
 */
#include "kit/Paste/paste_transactor.h"

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"

namespace tavilune::kit {

PasteTransactor::PasteTransactor(Needs given)
    : settle_(given.settle),
      settleMs_(std::move(given.settleMs)),
      journal_(given.journal),
      sleep_(std::move(given.sleep)) {
  TAVILUNE_CHECK(settleMs_ && sleep_);
}

PasteTransactor::~PasteTransactor() {
  // Cancellations go out in the order asked: the waiting delivery left the queue first, so it is
  // put back in front.
  std::deque<std::shared_ptr<Pending>> unanswered = std::move(queue_);
  if (waiting_) unanswered.push_front(std::move(waiting_));
  for (const auto& pending : unanswered) {
    if (pending->done) pending->done(Outcome::cancelled());
  }
}

void PasteTransactor::deliver(PasteTransaction::Step step, std::string label,
                              std::function<void(Outcome)> done) {
  TAVILUNE_CHECK_MAIN_THREAD();
  queue_.push_back(std::make_shared<Pending>(
      Pending{std::move(step), std::move(label), std::move(done), 0}));
  if (!running_) runNext();
}

void PasteTransactor::runNext() {
  if (queue_.empty()) {
    running_ = false;
    return;
  }
  running_ = true;
  auto pending = queue_.front();
  queue_.pop_front();
  settleThenRun(std::move(pending));
}

void PasteTransactor::settleThenRun(std::shared_ptr<Pending> pending) {
  // Asked again after every wake: a paste that left meanwhile (a real
  // Command-V let through by the key tap) moves the stamp on.
  const auto rest = PasteSettle::rest(settleMs_(), settle_.dispatchedAt(), settle_.now());
  if (rest > 0) {
    // Adds up the rests slept, not the time spent queued behind others.
    pending->waitedMs += rest;
    waiting_ = pending;
    sleep_(rest, callbacks_.bind([this, pending] { settleThenRun(pending); }));
    return;
  }
  // Cleared before the step runs, so the destructor cannot cancel a delivery that is answered
  // here.
  waiting_.reset();
  const auto outcome = run(*pending);
  if (pending->done) pending->done(outcome);
  runNext();
}

PasteTransactor::Outcome PasteTransactor::run(Pending& pending) {
  using PasteTransaction::Stage;
  auto& step = pending.step;
  if (!step.isTargetReady()) return notSent(pending, Stage::target);
  const auto written = step.write();
  std::optional<Stage> failed;
  int64_t change = 0;
  std::visit(base::overloaded{
                 [&](const PasteTransaction::written::Written& w) { change = w.change; },
                 [&](const PasteTransaction::written::Refused&) { failed = Stage::write; },
                 [&](const PasteTransaction::written::Busy&) { failed = Stage::busy; },
                 [&](const PasteTransaction::written::Overtaken&) { failed = Stage::overwritten; }},
             written.value);
  if (failed) return notSent(pending, *failed);
  // Looks once more just before the key goes out: if the write gave 5 and the count is now 6,
  // posting would paste somebody else's content.
  if (step.currentChangeCount() != change) return notSent(pending, Stage::overwritten);
  if (!step.post()) return notSent(pending, Stage::post);
  // Reached only after a successful post, so a delivery that failed does not make the next one
  // wait.
  settle_.markDispatched();
  if (step.didSend) step.didSend();
  journal_.record("paste.sent", {{"via", pending.label}, {"waitedMs", pending.waitedMs}});
  return Outcome::sent();
}

PasteTransactor::Outcome PasteTransactor::notSent(const Pending& pending,
                                                  PasteTransaction::Stage stage) {
  journal_.record("paste.notSent",
                  {{"via", pending.label}, {"stage", stage}, {"waitedMs", pending.waitedMs}});
  if (stage == PasteTransaction::Stage::busy) {
    journal_.record("paste.refused", {{"reason", "pasteboardBusy"}, {"via", pending.label}});
  }
  return Outcome::notSent(stage);
}

}  // namespace tavilune::kit
