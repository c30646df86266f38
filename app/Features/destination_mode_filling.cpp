// The fill: started from the plan line, followed on the bar and the marks,
// and its result line, timed against the model's clock and kept up while
// the pointer rests on it.
#include <algorithm>
#include <utility>

#include "app/Features/destination_mode_model.h"
#include "app/Features/environment_model.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

// Starts from the plan line, with the phase still plan or picking. A missing session, a missing
// plan or a plan with nothing to fill returns without a word, while a lost permission or an
// unusable window is told on the bar through refuse.
void DestinationModeModel::fill() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const Phase now = phase.value();
  if (now != Phase::plan && now != Phase::picking) return;
  if (!session_ || !session_->plan || session_->plan->to_fill == 0) return;
  if (!probe_.isAccessibilityGranted()) return refuse(kit::FormRefusal::needsAccessibility);
  // Only a window known gone or behind is refused; one that did not answer in
  // time keeps its last frame, and the run looks again before its first field.
  const kit::WindowLook seen = reader_.lookAtWindow(session_->window);
  if (seen.frame.gone || seen.inFront == false) return refuse(kit::FormRefusal::notInFront);
  Session& session = *session_;
  if (seen.frame.frame) session.window.frame = *seen.frame.frame;
  // A drag may still be open when the fill starts from picking. render draws the rectangle
  // whenever the session holds a drag, so it has to go before the first frame of the run.
  session.drag.reset();
  session.isHidden = false;
  // A start the coordinator refuses ends here: the plan stays as it was.
  const bool started = mode.start(
      *session.plan, session.rows, session.window,
      callbacks_.bind([this](const DestinationModeCoordinator::Progress& progress) { progressed(progress); }),
      callbacks_.bind([this](const core::FillSummary& summary) { finished(summary); }));
  if (!started) return;
  // Set only after the coordinator has accepted, and before render. progressed drops reports in
  // every other phase, so the run's marks and lines depend on this.
  phase.set(Phase::filling);
  fillIsOn = true;
  render();
}

// Only raises the flag. The phase stays as it is until the run reports back; for a fill, finished
// then moves it to result.
void DestinationModeModel::stop() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (phase.value() != Phase::filling && phase.value() != Phase::undoing) return;
  mode.stopAsked = true;
}

void DestinationModeModel::progressed(const DestinationModeCoordinator::Progress& progress) {
  if (phase.value() != Phase::filling || !session_) return;
  Session& session = *session_;
  session.summary = progress.summary;
  session.filling = progress.filling;
  // Drawn before the checks below, so the marks follow the run even when no line can be worded for
  // the current row.
  render();
  if (!progress.filling || progress.filling->row >= session.rows.size()) return;
  const std::optional<kit::FormCopy>& copy = session.rows[progress.filling->row].copy;
  if (!copy) return;
  // Escape gets the same callback as the button. Without it sayLine would fall back to
  // leave("esc"), which closes the whole mode after the run instead of leaving a result line with
  // its undo.
  const auto stopping = callbacks_.bind([this] { stop(); });
  sayLine(kit::FormSay{kit::FormSay::Filling{.ordinal = static_cast<int>(progress.filling->ordinal),
                                             .of = static_cast<int>(progress.filling->of),
                                             .kind = copy->kind}},
          Answers{.answer = stopping, .escape = stopping});
}

// Closes the run in a fixed order: the outcome and a snapshot of the Flow go into the session, the
// deadlines are set, the phase turns to result, and then the hook and the Flow's observers hear of
// it. A leave asked during the run is honoured last, in place of the result line.
void DestinationModeModel::finished(const core::FillSummary& summary) {
  fillIsOn = false;
  if (!session_) return;
  Session& session = *session_;
  session.summary = summary;
  session.filling.reset();
  session.consumed = mode.consumed();
  // This count and the waiting ids below are the Flow as the fill left it. prune compares against
  // both and ends the result once either differs.
  session.doneAtEnd = store_.statusView().flow_done;
  session.waitingAtEnd = waitingIDs();
  // One reading serves both deadlines. A fill that ends at 100 s has a line until 108 s and, if it
  // can be undone, an undo until 160 s.
  const double at = now();
  session.lineUntil = at + resultSeconds;
  const bool undoable = !session.consumed.empty() || (mode.run() && !mode.run()->undo_rows().empty());
  session.undoUntil = undoable ? std::optional(at + undoSeconds) : std::nullopt;
  phase.set(Phase::result);
  if (summary.not_reached > 0) {
    setReportable(kit::DestinationReport{.window = session.window, .what = kit::DestinationReport::What::notReached});
  }
  // The remembered forms learn from the fill before the Flow's observers
  // hear of its change, so they answer from the fill as it ended.
  if (hooks().onFilled) {
    // Fields left for the person do not spoil a good ending, but at least one field must have been
    // filled: 3 checked and 1 for_you ends well, 0 checked, 0 sent and 4 for_you does not.
    hooks().onFilled(FormFilled{.window = session.window,
                                .all = session.all,
                                .rows = session.rows,
                                .states = summary.states,
                                .endedWell = !summary.stopped && summary.not_reached == 0 && summary.waiting == 0 &&
                                             summary.checked + summary.sent > 0});
  }
  if (connections_) connections_->onFlowChanged();
  // end has already dropped the session when this is true, so nothing below may run.
  if (endedByALeaveDuringTheRun()) return;
  render();
  sayResult();
}

bool DestinationModeModel::endedByALeaveDuringTheRun() {
  if (!leaveAfterRun_) return false;
  const std::string reason = std::move(*leaveAfterRun_);
  // Moving the string out leaves the optional engaged. Without this reset the next fill would end
  // the moment it finished.
  leaveAfterRun_.reset();
  end(reason);
  return true;
}

std::optional<std::string> DestinationModeModel::nameOfRow(std::size_t row) const {
  if (!session_ || row >= session_->rows.size()) return std::nullopt;
  return session_->rows[row].field.fingerprint.name();
}

// True when the copy heads the waiting line, the Flow is on and nothing blocks it. With a and b
// waiting, a is armed and b is not.
bool DestinationModeModel::armed(const std::optional<kit::FormCopy>& copy) const {
  if (!copy || !store_.isOn() || environment_.state().value().blocker) return false;
  const std::vector<core::EntryView> waiting = waitingViews();
  return !waiting.empty() && waiting.front().id == copy->id;
}

// Words the line from the stored summary, so lookAtTheClock can call it again once the undo is
// over. A stopped run says what comes next, a completed one names its first missed row, and one
// without misses lists the fields left to the person.
void DestinationModeModel::sayResult() {
  if (!session_ || !session_->summary) return;
  const Session& session = *session_;
  const core::FillSummary& summary = *session.summary;
  const kit::FormTally tally{.filled = static_cast<int>(summary.checked + summary.sent),
                             .notReached = static_cast<int>(summary.not_reached),
                             .waiting = static_cast<int>(summary.waiting),
                             .forYou = static_cast<int>(summary.for_you)};
  const auto firstWhere = [&](auto holds) -> std::optional<std::size_t> {
    for (std::size_t n = 0; n < summary.states.size(); ++n) {
      if (holds(summary.states[n])) return n;
    }
    return std::nullopt;
  };
  const std::optional<std::size_t> missed = firstWhere([](const core::FillRowState& state) {
    const auto* done = std::get_if<core::fill_row_state::Done>(&state);
    return done && std::holds_alternative<core::fill_outcome::NotReached>(done->outcome);
  });
  const auto copyOf = [&](std::size_t row) -> std::optional<kit::FormCopy> {
    return row < session.rows.size() ? session.rows[row].copy : std::nullopt;
  };
  kit::FormSay say{kit::FormSay::Filled{.tally = tally}};
  if (!summary.stopped && missed) {
    const std::optional<kit::FormCopy> copy = copyOf(*missed);
    say = kit::FormSay{kit::FormSay::Missed{.tally = tally,
                                            .waits = nameOfRow(*missed),
                                            .kind = copy ? copy->kind : kit::ItemKind::text,
                                            .armed = armed(copy)}};
  } else if (!summary.stopped) {
    std::vector<std::string> yours;
    bool everyOneNamed = true;
    for (std::size_t n = 0; n < summary.states.size(); ++n) {
      if (!std::holds_alternative<core::fill_row_state::ForYou>(summary.states[n])) continue;
      std::optional<std::string> name = nameOfRow(n);
      if (!name) everyOneNamed = false;
      if (name) yours.push_back(std::move(*name));
    }
    // The names are given all together or not at all. With 3 fields for the person and 2 names
    // found the list is emptied, and the tally still carries the 3.
    if (!everyOneNamed || yours.size() != summary.for_you) yours.clear();
    say = kit::FormSay{kit::FormSay::Filled{.tally = tally, .yours = std::move(yours)}};
  } else {
    const std::optional<std::size_t> waiting = firstWhere([](const core::FillRowState& state) {
      return std::holds_alternative<core::fill_row_state::Waiting>(state);
    });
    std::optional<std::size_t> next = missed;
    // The earlier row wins: a miss at row 4 and a waiting row 2 give 2, a miss at row 1 and a
    // waiting row 3 give 1.
    if (waiting && (!next || *waiting < *next)) next = waiting;
    kit::FormSay::Stopped stopped{.tally = tally, .cause = *summary.stopped};
    if (next) {
      const std::optional<kit::FormCopy> copy = copyOf(*next);
      stopped.next = nameOfRow(*next);
      if (copy) stopped.kind = copy->kind;
      stopped.armed = armed(copy);
    }
    say = kit::FormSay{std::move(stopped)};
  }
  // Escape and a press on the body go to lineLeaves, not leave, so the line can go while the undo
  // remains.
  Answers answers{.escape = callbacks_.bind([this] { lineLeaves("esc"); }),
                  .body = callbacks_.bind([this] { pressTheBody(); })};
  if (canUndoFill()) {
    answers.answer = callbacks_.bind([this] { undoFill("undo"); });
  } else {
    answers.noButton = true;
  }
  sayLine(say, std::move(answers));
}

void DestinationModeModel::lineLeaves(const std::string& reason) {
  if (phase.value() != Phase::result || !session_ || session_->lineGone) return;
  if (!canUndoFill()) return end(reason);
  // The undo stays possible from the More menu until its time is up.
  Session& session = *session_;
  session.lineGone = true;
  // Kept for whatEndedTheFill, which still answers "esc" when the mode ends later for another
  // reason.
  session.lineLeftBy = reason;
  session.lineUntil.reset();
  session.pointed.reset();
  overlay_->hide();
  journal_.record("dest.result.gone", {{"reason", reason}});
  say_(std::nullopt);
}

void DestinationModeModel::pressTheBody() {
  // Judged before lineLeaves runs, since that call changes the very state the journal entry
  // describes.
  const bool taken = phase.value() == Phase::result && session_ && !session_->lineGone;
  journal_.record("dest.result.press", {{"part", "body"}, {"taken", taken}, {"why", taken ? "" : "noLine"}});
  lineLeaves("body");
}

// Checks two deadlines, the undo's first. If its time is up and the line is gone, the mode ends;
// if the line still stands, it is said again without the undo.
void DestinationModeModel::lookAtTheClock() {
  if (phase.value() != Phase::result || !session_ || session_->cannotSee) return;
  Session& session = *session_;
  const double at = now();
  if (!session.undone && session.undoUntil && at >= *session.undoUntil) {
    if (session.lineGone) return end("undoOver");
    // Cleared so that this branch runs once per fill and not at every later look.
    session.undoUntil.reset();
    mode.forget();
    journal_.record("dest.undo.over", {{"line", true}});
    sayResult();
  }
  if (session.lineGone || !session.lineUntil || !lineIsTimed_()) return;
  if (!session.undone && pointerRestsOnTheNotif_()) {
    // A resting pointer restarts the full 8 seconds at each look: last seen there at 30 s, the
    // line leaves at 38 s. After an undo the pointer no longer holds it.
    session.lineUntil = at + resultSeconds;
    return;
  }
  if (at >= *session.lineUntil) lineLeaves(session.undone ? "undone" : "time");
}

}  // namespace tavilune::app
