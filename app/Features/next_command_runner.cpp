/*
 * Carries out the Next command. In a tier that sends pastes a press goes straight to the Flow;
 * otherwise the next copy is written to the clipboard and remembered with the change count of that
 * write. The following press compares that count with the current one to decide whether the
 * remembered copy is taken before another is handed over. Copies are reached through store
 * tickets, and each ticket opened here is released or committed before its method returns. The
 * remembered hand-over is dropped after the last copy and when the Flow goes off.
 */
#include "app/Features/next_command_runner.h"

#include <algorithm>

#include "app/Features/flow_follow_up.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {

namespace {

// Copy ids in the journal are cut short.
std::string shortID(const std::string& id) {
  // Ids shorter than eight characters come back whole.
  return id.substr(0, 8);
}

}  // namespace

NextCommandRunner::NextCommandRunner(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  // Checked once here, because calling an empty std::function throws, and that would otherwise
  // happen in the middle of a press.
  TAVILUNE_CHECK(hooks_.changeCount && hooks_.write && hooks_.missingFile);
  // A hand-over means nothing once the Flow is off.
  flowWatch_ = services_.store.state()
                   .stream()
                   .map([](const PasteFlowStore::State& state) { return state.statusView.enabled; })
                   .removeDuplicates()
                   .connect([this](bool enabled) {
                     if (!enabled) forget();
                   });
}

void NextCommandRunner::run(const std::string& source) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Comes before the journal entry, so a press during a run leaves no record, no notice and no
  // change to the clipboard.
  if (runGoesOn(services_)) return;
  const kit::Tier tier = services_.environment.state().value().tier;
  services_.journal.record("next.run",
                            {{"tier", tier.rawValue()}, {"from", source}, {"pending", pending()}});
  if (tier.sendsPaste()) return flow_.pasteNextFromTheNotif();
  handOverOrMoveOn();
}

void NextCommandRunner::handOverOrMoveOn() {
  // Tested before the arming is spent, so a press while the Flow is off leaves a pass-through in
  // place.
  if (!services_.store.isOn()) return present(Notice::flowOff);
  // A paste armed to pass through once is spent by this press; the store shows the arming after it.
  services_.store.takePassThrough();

  // With Ada handed over and Grace behind it, an unchanged count gives MoveOn: Ada is taken and
  // Grace written. A changed count gives HandOver, and Ada is written again. With nothing behind
  // Ada the step is Finish.
  const kit::CopyNext::Step step = state_.value().press(waiting(), hooks_.changeCount());
  std::visit(base::overloaded{
                 [&](const kit::CopyNext::HandOver&) { handOver(); },
                 [&](const kit::CopyNext::MoveOn& move) {
                   // Must come before handOver(), which writes whatever copy the store offers
                   // next; in the other order that would be the copy already handed over.
                   consume(move.consume);
                   handOver();
                 },
                 [&](const kit::CopyNext::Finish& finish) {
                   consume(finish.consume);
                   forget();
                 },
                 [&](const kit::CopyNext::Nothing&) { present(Notice::nothingToPaste); },
             },
             step);
}

void NextCommandRunner::handOver() {
  PasteFlowStore& store = services_.store;
  std::optional<core::PasteTicket> ticket = store.beginPaste();
  if (!ticket) return present(Notice::nothingToPaste);
  const Representations payload = core::to_representations(ticket->payload);
  const kit::PasteTransaction::Written written = hooks_.write(payload);

  using namespace kit::PasteTransaction::written;
  std::visit(base::overloaded{
                 [&](const Written& done) {
                   // The copy is used only when the person comes back for the next one; a repeat
                   // uses none.
                   if (ticket->consumes) {
                     // Releasing leaves the copy waiting, so it still counts as pending and the
                     // next press can take it through consume().
                     store.releasePaste(ticket->tx);
                   } else {
                     store.commitPaste(ticket->tx);
                   }
                   kit::CopyNext next = state_.value();
                   // The id and the change count are stored together; handedID() later names the
                   // copy only while the clipboard still has this count.
                   next.handedOver(ticket->entry.id, done.change);
                   state_ = next;
                   // Takes down the notice of an earlier refused press, which no longer applies.
                   services_.feedback.setShown(Notice::Slot::command, std::nullopt);
                   int64_t bytes = 0;
                   for (const core::Representation& rep : payload)
                     bytes += static_cast<int64_t>(rep.size());
                   services_.journal.record("next.copy", {{"id", shortID(ticket->entry.id)},
                                                           {"bytes", bytes},
                                                           {"pending", pending()}});
                 },
                 [&](const auto& refusal) {
                   // The ticket is given back first whatever the reason, so the copy stays in the
                   // Flow. The three refusals differ only in their notice and in the word
                   // journalled.
                   store.releasePaste(ticket->tx);
                   std::string_view how = "refused";
                   if constexpr (std::is_same_v<std::decay_t<decltype(refusal)>, Refused>) {
                     // A gone file was reported by the writer already.
                     if (!hooks_.missingFile(payload)) present(Notice::itemNotPrepared);
                   } else if constexpr (std::is_same_v<std::decay_t<decltype(refusal)>, Busy>) {
                     how = "busy";
                     present(Notice::copyStillBeingRead);
                   } else {
                     how = "overtaken";
                     present(Notice::clipboardChangedWhilePasting);
                   }
                   services_.journal.record("next.copy.refused",
                                             {{"id", shortID(ticket->entry.id)}, {"how", how}});
                 },
             },
             written.value);
}

// Takes the copy handed over earlier by opening a new ticket and committing it. The order may have
// changed since: if Ada was handed over but Grace is now first, Grace's ticket is released and no
// copy is taken.
void NextCommandRunner::consume(const std::string& id) {
  PasteFlowStore& store = services_.store;
  std::optional<core::PasteTicket> ticket = store.beginPaste();
  if (!ticket) return;
  if (ticket->entry.id != id) {
    // The engine would hand out another copy now: the handed one is not taken.
    store.releasePaste(ticket->tx);
    services_.journal.record("next.consume", {{"id", shortID(id)}, {"consumed", false}});
    return;
  }
  const std::optional<core::FlowOutcomeKind> outcome = store.commitPaste(ticket->tx);
  services_.journal.record(
      "next.consume",
      {{"id", shortID(id)}, {"consumed", outcome.has_value()}, {"pending", pending()}});
  // Passed on only when the commit gave an outcome, so the Flow does not react to a copy that was
  // not taken.
  if (outcome) flow_.handlePasteOutcome(*outcome);
}

// Views are sorted by position first, because the step is chosen from the ids in Flow order.
// Copies at positions 2, 0 and 1 come out as 0, 1, 2, without those consumed or skipped.
std::vector<std::string> NextCommandRunner::waiting() const {
  std::vector<core::EntryView> views = services_.store.views();
  std::stable_sort(views.begin(), views.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  std::vector<std::string> ids;
  for (const core::EntryView& view : views) {
    if (!view.consumed && !view.skipped) ids.push_back(view.id);
  }
  return ids;
}

std::optional<std::string> NextCommandRunner::handedID() const {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (services_.environment.state().value().tier.sendsPaste()) return std::nullopt;
  const auto& handed = state_.value().handed;
  // A hand-over made at count 7 is no longer named at count 8, yet it stays remembered, so the
  // next press can write the same copy again.
  if (!handed || handed->change != hooks_.changeCount()) return std::nullopt;
  return handed->id;
}

void NextCommandRunner::forget() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Returning here avoids publishing a state that has not changed.
  if (!state_.value().handed) return;
  kit::CopyNext next = state_.value();
  next.forget();
  state_ = next;
}

void NextCommandRunner::present(const Notice& notice) {
  services_.feedback.present(notice, Feedback::Surfaces::both());
}

int64_t NextCommandRunner::pending() const {
  return static_cast<int64_t>(services_.store.statusView().pending);
}

}  // namespace tavilune::app
