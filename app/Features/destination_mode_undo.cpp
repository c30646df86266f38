// Undo Fill: the fields' former texts put back, the consumed copies
// returned to the head of the Flow in their planned order, and a field's
// former text taken back off the clipboard by `DestinationModeUndoClipboard`.
#include <algorithm>
#include <utility>

#include "app/Features/destination_mode_model.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

// The first reason that applies wins, and nullopt means the undo may start. undoFill() journals
// the word and acts on "flowChanged", so the words are more than text.
std::optional<std::string> DestinationModeModel::whyNotUndo() const {
  const Phase now = phase.value();
  if (now == Phase::filling || now == Phase::undoing) return "runActive";
  if (now != Phase::result || !session_ || session_->cannotSee) return "noResult";
  const Session& session = *session_;
  if (session.undone) return "alreadyUndone";
  // Either a consumed copy or a row to undo is enough.
  if (session.consumed.empty() && (!mode.run() || mode.run()->undo_rows().empty())) return "nothingToUndo";
  // The limit itself is already too late: with undoUntil at 20.0, 19.9 passes and 20.0 does not.
  if (!session.undoUntil || this->now() >= *session.undoUntil) return "tooLate";
  // undone() steps the Flow back once for each consumed copy, which returns the right ones only if
  // the Flow still stands as it did when the fill ended.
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
  // Refused presses are journaled too, with their reason; a started undo has an empty one.
  journal_.record("dest.result.press", {{"part", source}, {"taken", taken}, {"why", why.value_or("")}});
  if (taken) {
    // The ending set for the result line is called off, so that it does not close the session
    // while the undo runs.
    ending_.invalidate();
    session_->lineUntil.reset();
    phase.set(Phase::undoing);
    fillIsOn = true;
    return;
  }
  // Only this reason ends the mode and tells the person why; after the others the session stays as
  // it was.
  if (why == "flowChanged") {
    end("flowChanged");
    refuse(kit::FormRefusal::flowChangedSinceTheFill);
  }
}

void DestinationModeModel::undone(const DestinationModeCoordinator::Undone& result) {
  fillIsOn = false;
  if (!session_) return;
  Session& session = *session_;
  // One step back per consumed copy: three consumed copies take three steps. This and the refresh
  // come before giveTheFlowsHeadBack(), which looks for the returned copies among the waiting
  // ones.
  for (std::size_t n = 0; n < session.consumed.size(); ++n) store_.stepBack();
  store_.refresh();
  const bool wroteAFormerText = fields_.wroteAPreviousText;
  // Cleared once read, so that a later undo does not take this one's write for its own.
  fields_.wroteAPreviousText = false;
  if (wroteAFormerText) {
    std::optional<std::string> lastPasted;
    // The last consumed id and the count below must be taken before consumed is cleared.
    if (!session.consumed.empty()) lastPasted = session.consumed.back();
    tasks_.spawn(undoClipboard_.takeTheOldTextOff(std::move(lastPasted)));
  }
  giveTheFlowsHeadBack();
  const int copies = static_cast<int>(session.consumed.size());
  // From here on whyNotUndo() answers "alreadyUndone" for this session.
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
    // Planned copies that are not waiting are left out, so they are not moved.
    if (std::ranges::find(waiting, copy.id) != waiting.end()) planned.push_back(copy.id);
  }
  if (planned.empty()) return;
  if (waiting.size() >= planned.size() && std::equal(planned.begin(), planned.end(), waiting.begin())) return;
  // Each call puts its copy in front of the earlier ones, so the walk goes backwards: for planned
  // A, B, C it sets C, then B, then A, and the Flow begins A, B, C.
  for (auto id = planned.rbegin(); id != planned.rend(); ++id) store_.setAsNext(*id);
}

}  // namespace tavilune::app
