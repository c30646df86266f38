/*
 * Carries one form from the shortcut to the end of the mode and keeps the session that the
 * planner, the form reader and the fill work on. A shortcut leads through beginPicking to
 * beginPickingIn, which opens the session and starts the reading and the watch; sayWhereItStands
 * then offers the plan whose answer is fill. Requests to close go through leave, which waits for a
 * running fill or undo, and end does the actual closing. generation_ rises at each begin and end,
 * so work that waited can tell that its pick is over. attach must come before use, because until
 * then the bar callbacks do nothing.
 */
#include "app/Features/destination_mode_model.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/Features/environment_model.h"
#include "app/Features/waiting_form_copies.h"
#include "app/Features/flow_model.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/paste_flow_store.h"
#include "base/check.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

// Members are built in the header's order, not in the order of this list. formReader_ is therefore
// handed tasks_ before that scope is constructed and must not start a task in its own constructor.
DestinationModeModel::DestinationModeModel(Needs needs)
    : DestinationModel(needs.mode),
      fields_(needs.fields),
      store_(needs.store),
      environment_(needs.environment),
      probe_(std::move(needs.probe)),
      reader_(needs.reader),
      overlay_(std::move(needs.overlay)),
      lineIsTimed_(std::move(needs.lineIsTimed)),
      executor_(needs.executor),
      journal_(needs.journal),
      measurer_(needs.measurer),
      maxItems_(std::move(needs.maxItems)),
      planner_({.session = session_, .journal = needs.journal},
               {.waitingCopies = [this] { return waitingCopies(); },
                .stillToCopy = [this](const std::string& fieldID) -> std::optional<kit::ItemKind> {
                  // The hook may be unset, and calling an empty std::function throws. No hook
                  // means no answer about the field.
                  if (!hooks().stillToCopy) return std::nullopt;
                  return hooks().stillToCopy(fieldID);
                }}),
      formReader_({.session = session_, .reader = needs.reader, .journal = needs.journal, .tasks = tasks_},
                  {.stillPicking = [this](int generation) { return stillPicking(generation); },
                   .reading =
                       [this] {
                         render();
                         sayLine(kit::FormSay{kit::FormSay::Reading{}}, nullptr);
                       },
                   .found = [this](kit::FormAsk asked, int reads) { found(asked, reads); },
                   .cannotSee = [this](const kit::FormWindow& window) { cannotSee(window); },
                   .readAgain = [this] { render(); }}),
      undoClipboard_({.store = needs.store,
                      .writeClipboard = std::move(needs.writeClipboard),
                      .clearClipboard = std::move(needs.clearClipboard),
                      .executor = needs.executor,
                      .journal = needs.journal}),
      tasks_(needs.executor) {
  TAVILUNE_CHECK(probe_.isAccessibilityGranted && overlay_ && maxItems_);
  // Without a say from the caller, result lines are timed.
  if (!lineIsTimed_) lineIsTimed_ = [] { return true; };
  overlay_->onDrag = callbacks_.bind([this](ui::Rect rectangle, ui::Point corner) { dragging(rectangle, corner); });
  overlay_->onRelease = callbacks_.bind([this](const kit::RectangleDrag::Ended& ended) { released(ended); });
  overlay_->onPoint = callbacks_.bind([this](std::optional<ui::Point> at) { point(at); });
  flowWatch_ = store_.state().changes().connect(callbacks_.bind([this](const PasteFlowStore::State&) {
    // prune is posted, not called inside the notification, because it can end the mode and so call
    // onFlowChanged while the store is still telling its observers. The inner binding covers the
    // time between the post and the run.
    executor_.main().post(callbacks_.bind([this] { prune(); }));
  }));
}

DestinationModeModel::~DestinationModeModel() = default;

// Joins the model to the Flow controller and the bar. It fills in the callbacks that the header
// starts as no-ops, so a line said before this call goes nowhere.
void DestinationModeModel::attach(FlowModel& flow, PilePresenter& notif) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The Flow controller outlives the model too: a fill's pastes are its pastes.
  FlowModel* controller = &flow;
  // This callback has to return something even when its binding no longer holds, so Nothing is
  // given as the fallback.
  fields_.nextPaste = callbacks_.bindOr(PasteFlowStore::NextPaste{PasteFlowStore::Nothing{}},
                                        [controller] { return controller->nextPaste(); });
  fields_.pasted = callbacks_.bind(
      [controller](const core::FlowOutcomeKind& outcome) { controller->handlePasteOutcome(outcome); });
  // The bar outlives the model in the composition root; both go together.
  PilePresenter* bar = &notif;
  // The line is set before the other two calls, so both work from the new one. An empty optional
  // takes the line off the bar.
  say_ = [bar](std::optional<kit::FormNotif> line) {
    bar->setFormSays(std::move(line));
    bar->tellTheTapAboutEscape();
    bar->refresh(true);
  };
  refuse_ = [this, bar](const kit::NotifNotice& notice) {
    bar->say(notice, static_cast<int64_t>(store_.statusView().pending), maxItems_());
  };
  closePile_ = [bar] {
    if (bar->pileState == PilePresenter::PileState::pulling ||
        bar->pileState == PilePresenter::PileState::open) {
      bar->closePile("destination", true);
    }
  };
  pointerRestsOnTheNotif_ = [bar] { return bar->pointerIsOnTheNotif(); };
}

// onFlowChanged is required here, which is why finished and end test only connections_ before
// calling it.
void DestinationModeModel::connect(Connections connections) {
  TAVILUNE_CHECK(connections.onFlowChanged);
  connections_ = std::move(connections);
}

// A second press while picking closes the mode. From a plan or a result it starts over, and during
// a run it does nothing, so a fill or an undo is never cut short by the shortcut.
void DestinationModeModel::handleShortcut() {
  TAVILUNE_CHECK_MAIN_THREAD();
  switch (phase.value()) {
    case Phase::idle:
    case Phase::plan:
    case Phase::result:
      beginPicking();
      return;
    case Phase::picking:
      leave("again");
      return;
    case Phase::filling:
    case Phase::undoing:
      return;
  }
}

void DestinationModeModel::refuse(kit::FormRefusal refusal) { refuse_(kit::notice(refusal)); }

void DestinationModeModel::beginPicking() {
  environment_.refreshPermissions();
  // Asked before the old session ends, so a refused shortcut leaves a standing plan or result line
  // as it was.
  if (const std::optional<kit::FormRefusal> refusal = whyNoPick()) return refuse(*refusal);
  if (phase.value() != Phase::idle) end("again");
  // The slow path below takes the generation as it is after end. Two presses while idle can share
  // it; the first to come back sets picking, and the second then stops at the phase check.
  const std::optional<kit::FormWindow> window = reader_.frontWindow();
  if (window) return beginPickingIn(*window);
  // An application too slow to answer within the main thread's wait is asked
  // again off it before its window counts as missing.
  tasks_.spawn(beginPickingSlowly(generation_));
}

// The order decides which refusal is told when several apply: a missing permission first, then a
// Flow that is off, then an empty one.
std::optional<kit::FormRefusal> DestinationModeModel::whyNoPick() const {
  if (!probe_.isAccessibilityGranted()) return kit::FormRefusal::needsAccessibility;
  if (!store_.isOn()) return kit::FormRefusal::flowOff;
  if (waitingViews().empty()) return kit::FormRefusal::nothingWaits;
  return std::nullopt;
}

platform::Task<void> DestinationModeModel::beginPickingSlowly(int generation) {
  platform::Task<std::optional<kit::FormWindow>> lookingAtFront = reader_.awaitFrontWindow();
  const std::optional<kit::FormWindow> window = co_await std::move(lookingAtFront);
  // A pick begun or ended meanwhile is newer than this one.
  if (generation != generation_ || phase.value() != Phase::idle) co_return;
  // Asked again because the permission, the Flow and its copies may all have changed during the
  // wait. A refusal from here takes precedence over the missing window.
  std::optional<kit::FormRefusal> refusal = whyNoPick();
  if (!refusal && !window) refusal = kit::FormRefusal::noWindow;
  if (refusal) {
    refuse(*refusal);
    co_return;
  }
  beginPickingIn(*window);
}

void DestinationModeModel::beginPickingIn(const kit::FormWindow& window) {
  closePile_();
  // Raised before the reading starts, so tasks from an earlier pick no longer match. A pick begun
  // at generation 4 runs as 5, and its end makes it 6.
  ++generation_;
  session_ = Session{.window = window, .copies = waitingCopies()};
  phase.set(Phase::picking);
  // end leaves the report offer in place, so a finished fill can still be reported after the mode
  // has closed. A new pick withdraws it.
  reportable_.reset();
  journal_.record("dest.begin", {{"app", window.bundleID}});
  formReader_.read(window, generation_);
  keepWatch();
}

std::vector<core::EntryView> DestinationModeModel::waitingViews() const {
  return WaitingFormCopies::views(store_);
}

std::vector<std::string> DestinationModeModel::waitingIDs() const {
  std::vector<std::string> ids;
  for (const core::EntryView& view : waitingViews()) ids.push_back(view.id);
  return ids;
}

// Each copy's text is the store's own shared buffer: planning never copies
// the bytes of what waits, however large.
std::vector<kit::FormCopy> DestinationModeModel::waitingCopies() const {
  return WaitingFormCopies::of(store_);
}

// The ids in the order the session holds its copies. prune compares this with waitingIDs element
// by element, so a mere reordering counts as a change.
std::vector<std::string> DestinationModeSession::order() const {
  std::vector<std::string> ids;
  for (const kit::FormCopy& copy : copies) ids.push_back(copy.id);
  return ids;
}

// Ends the mode at once, except during a run. Then the reason is kept and the run is asked to
// stop, and for a fill finished passes the reason to end. A second leave during the same run
// replaces the reason.
void DestinationModeModel::leave(const std::string& reason) {
  TAVILUNE_CHECK_MAIN_THREAD();
  switch (phase.value()) {
    case Phase::idle:
      return;
    case Phase::filling:
    case Phase::undoing:
      leaveAfterRun_ = reason;
      mode.stopAsked = true;
      return;
    case Phase::picking:
    case Phase::plan:
    case Phase::result:
      end(reason);
      return;
  }
}

// Finds the cause to report when a result closes, which may be older than the call that closes it.
// If Escape took the line and the undo time then runs out, reason is "undoOver" but the answer is
// "esc". An undo outranks both.
std::string DestinationModeModel::whatEndedTheFill(const std::string& reason) const {
  if (phase.value() != Phase::result || !session_ || session_->cannotSee) return reason;
  if (session_->undone) return "undone";
  if (session_->lineLeftBy == "esc") return "esc";
  if (whyNotUndo() == "flowChanged") return "flowChanged";
  return reason;
}

// The one place where the session is dropped here. Timers stop and the generation rises first, so
// that no late tick or task acts on a closed form.
void DestinationModeModel::end(const std::string& reason) {
  watch_.invalidate();
  ending_.invalidate();
  ++generation_;
  overlay_->hide();
  // Must come while the session still exists, as the form reader works on it.
  formReader_.putBackWhatWasAsked();
  reader_.forget();
  mode.forget();
  // Reads the phase and the session, so it has to run before both are reset below.
  const std::string told = whatEndedTheFill(reason);
  session_.reset();
  phase.set(Phase::idle);
  fillIsOn = false;
  journal_.record("dest.leave", {{"reason", reason}, {"told", told}});
  say_(std::nullopt);
  // Told after the phase is idle and the session gone, so whoever reacts finds the mode closed.
  if (connections_) connections_->onFlowChanged();
  if (hooks().onLeft) hooks().onLeft(told);
}

void DestinationModeModel::endLater(double seconds, const std::string& reason) {
  // The timer calls leave rather than end, so if it fires during a run the mode waits for that run
  // to report.
  ending_ = executor_.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)),
      callbacks_.bind([this, reason] { leave(reason); }));
}

// Concerns a pick or a plan alone; a run or a result is left to go on. The permission is asked for
// again, so a notice that no longer holds closes nothing.
void DestinationModeModel::permissionsLost() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (phase.value() != Phase::picking && phase.value() != Phase::plan) return;
  if (probe_.isAccessibilityGranted()) return;
  leave("permission");
}

// Brings the mode in line with a changed Flow. A pick or a plan with fields is planned anew, or
// left when nothing waits any more; a result is left when the Flow has moved on since the fill
// ended.
void DestinationModeModel::prune() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!session_ || session_->cannotSee) return;
  const Phase now = phase.value();
  // While a drag is open the plan is not touched, and without picked fields there is none to
  // renew.
  if ((now == Phase::picking || now == Phase::plan) && !session_->picked.empty() && !session_->drag) {
    const std::vector<std::string> waiting = waitingIDs();
    if (waiting == session_->order()) return;
    if (waiting.empty()) return leave("flowEmpty");
    planner_.replan();
    render();
    sayWhereItStands();
    return;
  }
  // An undone fill is excepted because the snapshot from finished was taken before the undo.
  if (now == Phase::result && !session_->undone && session_->doneAtEnd) {
    if (store_.statusView().flow_done == *session_->doneAtEnd && waitingIDs() == session_->waitingAtEnd) return;
    leave("flowChanged");
  }
}

void DestinationModeModel::setReportable(std::optional<kit::DestinationReport> report) {
  // An application on the passed list is stored as no report, which also clears the one kept
  // before.
  if (report && kit::DestinationReport::passed().contains(report->window.bundleID)) report.reset();
  reportable_ = std::move(report);
}

void DestinationModeModel::render() {
  // lineGone keeps the marks away once lineLeaves has hidden them, although the session lives on
  // for its undo.
  if (!session_ || session_->cannotSee || session_->lineGone) return;
  overlay_->show(kit::FormScene{.windowFrame = session_->window.frame,
                                .marks = marks(),
                                .isPicking = phase.value() == Phase::picking && !session_->isAsking,
                                .rectangle = session_->drag ? std::optional(session_->drag->rectangle) : std::nullopt,
                                .corner = session_->drag ? std::optional(session_->drag->corner) : std::nullopt,
                                .isHidden = session_->isHidden});
}

void DestinationModeModel::sayLine(const kit::FormSay& say, std::function<void()> answer) {
  sayLine(say, Answers{.answer = std::move(answer)});
}

// Builds the bar's content and hands it over with its answers. Where no escape is given, Escape
// leaves the mode; callers such as the filling and result lines bring their own.
void DestinationModeModel::sayLine(const kit::FormSay& say, Answers answers) {
  kit::NotifContent content = kit::NotifContent::form(say, kit::PileMetrics::standard(), measurer_);
  // Whoever knows the form may word its plan instead.
  const auto* plan = std::get_if<kit::FormSay::Plan>(&say.value);
  if (plan && hooks().planSays) {
    // An empty answer from the hook keeps the standard wording.
    if (std::optional<kit::NotifContent> instead = hooks().planSays(content, plan->toFill, plan->forYou)) {
      content = std::move(*instead);
    }
  }
  if (answers.noButton) content.button.reset();
  if (!answers.escape) answers.escape = callbacks_.bind([this] { leave("esc"); });
  say_(kit::FormNotif{.content = std::move(content),
                      .answer = std::move(answers.answer),
                      .escape = std::move(answers.escape),
                      .body = std::move(answers.body)});
}

// Seconds of uptime rather than the time of day, so setting the system clock moves no deadline.
double DestinationModeModel::now() const {
  return std::chrono::duration<double>(executor_.clock().uptime()).count();
}

// Chooses the line for a pick or a plan: an invitation to pick while there is no plan or no field,
// a word that nothing can be filled, or the plan with fill as its answer. It keeps quiet while the
// form is still being asked.
void DestinationModeModel::sayWhereItStands() {
  if (phase.value() != Phase::picking && phase.value() != Phase::plan) return;
  if (!session_ || session_->isAsking) return;
  const Session& session = *session_;
  if (!session.plan || session.picked.empty()) {
    return sayLine(kit::FormSay{kit::FormSay::Pick{}}, callbacks_.bind([this] { pickEveryField(); }));
  }
  const core::FillPlan& plan = *session.plan;
  if (plan.to_fill == 0) {
    const bool takesText = std::ranges::any_of(
        session.picked, [](const kit::FormField& field) { return field.nature == kit::FormField::Nature::Text; });
    const bool textWaits = std::ranges::any_of(session.copies, &kit::FormCopy::isText);
    // noText needs both halves: a text field picked while only images wait sets it, and one
    // waiting text copy clears it.
    return sayLine(kit::FormSay{kit::FormSay::NothingToFill{.noText = takesText && !textWaits}}, nullptr);
  }
  // Dropped fields come from two counts, the plan's and the session's: 2 and 3 are told as 5.
  sayLine(kit::FormSay{kit::FormSay::Plan{.toFill = static_cast<int>(plan.to_fill),
                                          .forYou = static_cast<int>(plan.for_you),
                                          .copiesLeft = static_cast<int>(plan.copies_left),
                                          .dropped = static_cast<int>(plan.fields_dropped) + session.dropped,
                                          .ceiling = static_cast<int>(core::fill_max_fields())}},
          callbacks_.bind([this] { fill(); }));
}

// A snapshot of the session; without one, a default Look comes back.
DestinationModeModel::Look DestinationModeModel::look() const {
  if (!session_) return {};
  return Look{.window = session_->window,
              .all = session_->all,
              .picked = session_->picked,
              .order = session_->order(),
              .isAsking = session_->isAsking,
              .isHidden = session_->isHidden,
              .cannotSee = session_->cannotSee,
              .asked = session_->asked,
              .dropped = session_->dropped,
              .plan = session_->plan,
              .rows = session_->rows,
              .pointed = session_->pointed,
              .summary = session_->summary,
              .consumed = session_->consumed,
              .lineGone = session_->lineGone,
              .undone = session_->undone};
}

}  // namespace tavilune::app
