// Undo Fill: the fields' former texts put back, the consumed copies
// returned to the head of the Flow in their planned order, and a field's
// former text taken back off the clipboard.
#include <algorithm>
#include <chrono>
#include <utility>

#include "app/Features/destination_mode_model.h"
#include "app/Services/paste_flow_store.h"
#include "core/engine/incoming_conversions.h"
#include "kit/Flow/clipboard_restore.h"

namespace tavilune::app {

std::optional<std::string> DestinationModeModel::whyNotUndo() const {
  const Phase now = phase.value();
  if (now == Phase::filling || now == Phase::undoing) return "runActive";
  if (now != Phase::result || !session_ || session_->cannotSee) return "noResult";
  const Session& session = *session_;
  if (session.undone) return "alreadyUndone";
  if (session.consumed.empty() && (!mode.run() || mode.run()->undo_rows().empty())) return "nothingToUndo";
  if (!session.undoUntil || this->now() >= *session.undoUntil) return "tooLate";
  if (!session.doneAtEnd || *session.doneAtEnd != store_.statusView().flow_done ||
      waitingIDs() != session.waitingAtEnd) {
    return "flowChanged";
  }
  return std::nullopt;
}

bool DestinationModeModel::canUndoFill() const { return phase.value() == Phase::result && !whyNotUndo(); }

void DestinationModeModel::undoFill(const std::string& source) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::optional<std::string> why = whyNotUndo();
  bool taken = false;
  if (!why && session_) {
    taken = mode.undo(session_->rows, session_->window,
                      callbacks_.bind([this](const DestinationModeCoordinator::Undone& result) { undone(result); }));
    if (!taken) why = "notStarted";
  }
  journal_.record("dest.result.press", {{"part", source}, {"taken", taken}, {"why", why.value_or("")}});
  if (taken) {
    ending_.invalidate();
    session_->lineUntil.reset();
    phase.set(Phase::undoing);
    fillIsOn = true;
    return;
  }
  if (why == "flowChanged") {
    end("flowChanged");
    refuse(kit::FormRefusal::flowChangedSinceTheFill);
  }
}

void DestinationModeModel::undone(const DestinationModeCoordinator::Undone& result) {
  fillIsOn = false;
  if (!session_) return;
  Session& session = *session_;
  for (std::size_t n = 0; n < session.consumed.size(); ++n) store_.stepBack();
  store_.refresh();
  const bool wroteAFormerText = fields_.wroteAPreviousText;
  fields_.wroteAPreviousText = false;
  if (wroteAFormerText) {
    std::optional<std::string> lastPasted;
    if (!session.consumed.empty()) lastPasted = session.consumed.back();
    tasks_.spawn(takeTheOldTextOffTheClipboard(std::move(lastPasted)));
  }
  giveTheFlowsHeadBack();
  const int copies = static_cast<int>(session.consumed.size());
  session.undone = result;
  session.consumed.clear();
  session.doneAtEnd.reset();
  session.lineUntil = now() + undoneSeconds;
  session.undoUntil.reset();
  session.lineGone = false;
  phase.set(Phase::result);
  journal_.record("dest.undo", {{"restored", static_cast<int64_t>(result.restored.size())},
                                {"notRestored", static_cast<int64_t>(result.notRestored.size())},
                                {"copies", copies}});
  if (connections_) connections_->onFlowChanged();
  if (endedByALeaveDuringTheRun()) return;
  render();
  sayLine(kit::FormSay{kit::FormSay::Undone{.restored = static_cast<int>(result.restored.size()),
                                            .notRestored = static_cast<int>(result.notRestored.size()),
                                            .copies = copies}},
          Answers{.body = callbacks_.bind([this] { pressTheBody(); }), .noButton = true});
}

// The form's copies go back first in the Flow, in the order they were planned.
void DestinationModeModel::giveTheFlowsHeadBack() {
  const std::vector<std::string> waiting = waitingIDs();
  std::vector<std::string> planned;
  for (const kit::FormCopy& copy : session_->copies) {
    if (std::ranges::find(waiting, copy.id) != waiting.end()) planned.push_back(copy.id);
  }
  if (planned.empty()) return;
  if (waiting.size() >= planned.size() && std::equal(planned.begin(), planned.end(), waiting.begin())) return;
  for (auto id = planned.rbegin(); id != planned.rend(); ++id) store_.setAsNext(*id);
}

namespace {

// Whether a busy pasteboard is worth another try, `since` the first.
bool triesAgain(const platform::Clock& clock, platform::Nanoseconds since) {
  return std::holds_alternative<kit::ClipboardRestore::RetryAt>(
      kit::ClipboardRestore::after("pasteboardBusy", since, clock.uptime()));
}

}  // namespace

platform::Task<kit::PasteTransaction::Written> DestinationModeModel::writeRetryingWhileBusy(
    std::vector<core::Representation> reps, int& attempt) {
  const platform::Nanoseconds since = executor_.clock().uptime();
  while (true) {
    kit::PasteTransaction::Written written = writeClipboard_(reps);
    if (!std::holds_alternative<kit::PasteTransaction::written::Busy>(written.value) ||
        !triesAgain(executor_.clock(), since)) {
      co_return written;
    }
    journal_.record("dest.undo.clipboard.retry", {{"attempt", ++attempt}});
    if (!co_await platform::sleep(kit::ClipboardRestore::retryEvery)) co_return written;
  }
}

platform::Task<DestinationModeModel::Cleared> DestinationModeModel::clearRetryingWhileBusy(int& attempt) {
  const platform::Nanoseconds since = executor_.clock().uptime();
  while (true) {
    const Cleared cleared = clearClipboard_();
    if (cleared != Cleared::busy || !triesAgain(executor_.clock(), since)) co_return cleared;
    journal_.record("dest.undo.clipboard.retry", {{"attempt", ++attempt}});
    if (!co_await platform::sleep(kit::ClipboardRestore::retryEvery)) co_return cleared;
  }
}

// What the clipboard holds after a restore pasted a field's former text:
// the Flow's copy, else the person's own last copy, else nothing. A busy
// pasteboard is tried again a while; a newer copy is left alone.
platform::Task<void> DestinationModeModel::takeTheOldTextOffTheClipboard(std::optional<std::string> lastPasted) {
  using Written = kit::PasteTransaction::Written;
  int attempt = 0;
  std::string holds;
  const auto word = [](const Written& written, std::string_view ifWritten) -> std::optional<std::string> {
    if (written.wasWritten()) return std::string(ifWritten);
    if (std::holds_alternative<kit::PasteTransaction::written::Busy>(written.value)) return "busy";
    if (std::holds_alternative<kit::PasteTransaction::written::Overtaken>(written.value)) return "newCopy";
    return std::nullopt;
  };
  std::vector<core::RepresentationData> payload;
  if (lastPasted) payload = store_.payloadOf(*lastPasted);
  if (!payload.empty()) {
    const Written written = co_await writeRetryingWhileBusy(core::to_representations(std::move(payload)), attempt);
    if (std::optional<std::string> said = word(written, "flow")) holds = std::move(*said);
  }
  if (holds.empty()) {
    std::vector<core::RepresentationData> own = store_.stash();
    if (!own.empty()) {
      const Written written = co_await writeRetryingWhileBusy(core::to_representations(std::move(own)), attempt);
      if (std::optional<std::string> said = word(written, "own")) holds = std::move(*said);
    }
  }
  if (holds.empty()) {
    switch (co_await clearRetryingWhileBusy(attempt)) {
      case Cleared::cleared:
        holds = "empty";
        break;
      case Cleared::notOurs:
        holds = "newCopy";
        break;
      case Cleared::busy:
        holds = "busy";
        break;
    }
  }
  journal_.record("dest.undo.clipboard", {{"holds", holds}});
}

}  // namespace tavilune::app
