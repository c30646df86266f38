// The fill and the undo each run as one task on the main queue; they
// suspend only inside the executor's waits and pastes and the window
// checks, so the stop flag and the person are looked at between fields,
// never inside one.
#include "app/Services/destination_mode_coordinator.h"

#include <cmath>

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Destination/form_say.h"

namespace tavilune::app {

namespace {

using core::FillMissWhy;
using core::FillSentWhy;

constexpr base::EnumNames<FillSentWhy, 2> sentWords{{{
    {FillSentWhy::NotReadable, "notReadable"},
    {FillSentWhy::Differs, "differs"},
}}};

// A copy still being read is the pasteboard being busy, as the journal says it.
constexpr base::EnumNames<FillMissWhy, 6> missWords{{{
    {FillMissWhy::NoFocus, "noFocus"},
    {FillMissWhy::CursorMoved, "cursorMoved"},
    {FillMissWhy::PasteNotSent, "pasteNotSent"},
    {FillMissWhy::CopyBeingRead, "pasteboardBusy"},
    {FillMissWhy::FieldGone, "fieldGone"},
    {FillMissWhy::CopyGone, "copyGone"},
}}};

struct OutcomeWords {
  std::string_view result;
  std::string_view reason;
};

// A checked field gets an empty reason; the other two outcomes look theirs up. A NotReached for
// CopyBeingRead, for instance, becomes "notReached" with "pasteboardBusy".
OutcomeWords wordsOf(const core::FillOutcome& outcome) {
  return std::visit(
      base::overloaded{
          [](const core::fill_outcome::Checked&) { return OutcomeWords{"checked", ""}; },
          [](const core::fill_outcome::Sent& sent) {
            return OutcomeWords{"sent", sentWords.name(sent.why)};
          },
          [](const core::fill_outcome::NotReached& missed) {
            return OutcomeWords{"notReached", missWords.name(missed.why)};
          }},
      outcome);
}

// Each measure is compared on its own and strictly: with a tolerance of 1.0, a shift of exactly
// 1.0 in both x and y passes, while 1.5 in x alone counts as moved.
bool movedBeyond(const ui::Rect& now, const ui::Rect& then, double tolerance) {
  return std::abs(now.x - then.x) > tolerance || std::abs(now.y - then.y) > tolerance ||
         std::abs(now.width - then.width) > tolerance ||
         std::abs(now.height - then.height) > tolerance;
}

}  // namespace

DestinationModeCoordinator::DestinationModeCoordinator(Needs needs)
    : needs_(std::move(needs)), scope_(needs_.queues) {
  // reasonToStop calls canFill without testing it, so it must be set; the progress and finish
  // callbacks may be empty.
  TAVILUNE_CHECK(needs_.canFill);
}

bool DestinationModeCoordinator::start(const core::FillPlan& plan, std::vector<Row> rows,
                                       kit::FormWindow window,
                                       std::function<void(const Progress&)> onProgress,
                                       std::function<void(const core::FillSummary&)> onFinished) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The plan and the rows share one index, so unequal counts would pair fields with the wrong
  // copies.
  if (isRunning_.value() || plan.rows.size() != rows.size()) return false;
  // From here the previous fill can no longer be undone: its run is replaced and its former texts
  // are dropped.
  run_ = std::make_shared<core::FillRun>(plan);
  befores_.clear();
  consumed_.clear();
  stopAsked = false;
  // Set before the task is started, so another start or undo is refused from its first step on.
  isRunning_.set(true);
  needs_.journal.record("dest.fill", {{"fields", plan.to_fill}, {"forYou", plan.for_you}});
  task_ = scope_.start(fillTask(run_, std::move(rows), std::move(window), std::move(onProgress),
                                std::move(onFinished)));
  return true;
}

// Takes its arguments by value because it outlives the call to start; fillLoop may borrow them by
// reference since it is awaited to its end here.
platform::Task<> DestinationModeCoordinator::fillTask(
    std::shared_ptr<core::FillRun> run, std::vector<Row> rows, kit::FormWindow window,
    std::function<void(const Progress&)> onProgress,
    std::function<void(const core::FillSummary&)> onFinished) {
  platform::Task<> filling = fillLoop(*run, rows, window, onProgress);
  co_await std::move(filling);
  // Cleared before the journal entries and the callback, so onFinished already sees isRunning as
  // false.
  isRunning_.set(false);
  const core::FillSummary summary = run->summary();
  // A run that simply used up its rows has no stop, and then only dest.end is written.
  if (summary.stopped) {
    needs_.journal.record("dest.stop", {{"reason", kit::formStopCauseNames.name(*summary.stopped)}});
  }
  needs_.journal.record("dest.end", {{"checked", summary.checked},
                                     {"sent", summary.sent},
                                     {"notReached", summary.not_reached},
                                     {"waiting", summary.waiting}});
  if (onFinished) onFinished(summary);
}

// Each turn asks for a reason to stop, takes the next attempt from the run, fills that field and
// reports the outcome back, so the run alone decides what comes next and when the loop ends.
platform::Task<> DestinationModeCoordinator::fillLoop(
    core::FillRun& run, const std::vector<Row>& rows, const kit::FormWindow& window,
    const std::function<void(const Progress&)>& onProgress) {
  const auto report = [&](std::optional<Filling> filling) {
    if (onProgress) onProgress(Progress{.summary = run.summary(), .filling = filling});
  };
  needs_.person.begin();
  while (true) {
    platform::Task<std::optional<core::FillStop>> checking = reasonToStop(window);
    // A stop is handed to the run instead of leaving the loop here; next() then gives no attempt,
    // and the single break below leads to person.end().
    if (const auto stop = co_await std::move(checking)) run.stop(*stop);
    const core::FillNext next = run.next();
    const auto* attempt = std::get_if<core::fill_next::Attempt>(&next);
    if (!attempt) break;
    const Row* row = attempt->row < rows.size() ? &rows[attempt->row] : nullptr;
    // The ids must agree before anything is pasted, otherwise a field could receive a text the
    // plan never gave it.
    if (!row || !row->copy || row->copy->id != attempt->copy_id) {
      // The row is reported first, so it counts as not reached and not as waiting. This path
      // writes no dest.field entry and sends no progress.
      run.report(attempt->row, core::fill_outcome::NotReached{FillMissWhy::CopyGone});
      run.stop(core::FillStop::FlowChanged);
      continue;
    }
    report(Filling{.row = attempt->row, .ordinal = attempt->ordinal, .of = attempt->of});
    platform::Task<DestinationExecutor::Filled> fillingField =
        needs_.executor.fill(row->field, attempt->copy_id, std::string(row->copy->whole()), window,
                             row->writesItsOwnText, row->keepsItsCopy, row->also);
    const DestinationExecutor::Filled filled = co_await std::move(fillingField);
    // A field whose former text was not read gets no entry, and undo later answers "notRead" for
    // it.
    if (filled.before) befores_[attempt->row] = Kept{.before = *filled.before, .after = filled.after};
    // One field may add several ids, when its write carries further copies, or none.
    consumed_.insert(consumed_.end(), filled.consumed.begin(), filled.consumed.end());
    run.report(attempt->row, filled.outcome);
    const OutcomeWords words = wordsOf(filled.outcome);
    needs_.journal.record("dest.field", {{"row", attempt->row},
                                         {"result", words.result},
                                         {"reason", words.reason},
                                         {"focus", filled.focus}});
    // Only a field that is gone ends the whole fill; after another miss, such as a paste not sent,
    // the loop goes on to the next field.
    if (filled.outcome == core::FillOutcome(core::fill_outcome::NotReached{FillMissWhy::FieldGone})) {
      run.stop(core::FillStop::FieldGone);
    }
    report(std::nullopt);
  }
  needs_.person.end();
}

// The questions that need no waiting come first, and the person is asked about before the
// permission, so Person is the reason given when both apply.
platform::Task<std::optional<core::FillStop>> DestinationModeCoordinator::reasonToStop(
    kit::FormWindow window) {
  if (stopAsked || needs_.person.hasActed()) co_return core::FillStop::Person;
  if (!needs_.canFill()) co_return core::FillStop::Permission;
  platform::Task<std::optional<ui::Rect>> lookingAtFrame = needs_.reader.awaitFrame(window);
  const std::optional<ui::Rect> frame = co_await std::move(lookingAtFrame);
  // A window whose frame cannot be read is treated like one that left the front.
  if (!frame) co_return core::FillStop::FrontChanged;
  platform::Task<bool> lookingAtFront = needs_.reader.awaitInFront(window);
  if (!co_await std::move(lookingAtFront)) co_return core::FillStop::FrontChanged;
  // The person may have acted while the window was looked at.
  if (stopAsked || needs_.person.hasActed()) co_return core::FillStop::Person;
  // The frame is compared with the one given to start, not with the last look, so small moves add
  // up: two shifts of 0.6 make 1.2 and stop the fill.
  if (movedBeyond(*frame, window.frame, windowTolerance)) co_return core::FillStop::WindowMoved;
  co_return std::nullopt;
}

bool DestinationModeCoordinator::undo(std::vector<Row> rows, kit::FormWindow window,
                                      std::function<void(const Undone&)> onFinished) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (isRunning_.value() || !run_) return false;
  std::vector<uint32_t> undoRows = run_->undo_rows();
  // The run can exist and still have nothing to undo, as when every field was missed.
  if (undoRows.empty()) return false;
  stopAsked = false;
  isRunning_.set(true);
  task_ = scope_.start(
      undoTask(std::move(undoRows), std::move(rows), std::move(window), std::move(onFinished)));
  return true;
}

// Asks only about the stop flag and the person between fields; the window is looked at inside the
// executor's restore.
platform::Task<> DestinationModeCoordinator::undoTask(std::vector<uint32_t> undoRows,
                                                      std::vector<Row> rows, kit::FormWindow window,
                                                      std::function<void(const Undone&)> onFinished) {
  Undone undone;
  needs_.person.begin();
  for (const uint32_t row : undoRows) {
    DestinationExecutor::PutBack putBack{.back = false, .how = "stopped", .focus = "unasked"};
    const auto kept = befores_.find(row);
    // A stop does not leave the loop: the remaining rows still pass through it, so each is
    // journalled and listed as not restored.
    if (stopAsked || needs_.person.hasActed()) {
      putBack.how = "stopped";
    } else if (row >= rows.size() || kept == befores_.end()) {
      // undo does not compare the number of rows with the run, so the index is checked here before
      // it is used.
      putBack.how = "notRead";
    } else {
      // The map entry stays in place across this wait, because start and forget both turn away
      // while isRunning is set.
      platform::Task<DestinationExecutor::PutBack> restoring =
          needs_.executor.restore(rows[row].field, kept->second.before, kept->second.after, window);
      putBack = co_await std::move(restoring);
    }
    needs_.journal.record("dest.restore", {{"row", row},
                                           {"back", putBack.back},
                                           {"how", putBack.how},
                                           {"focus", putBack.focus}});
    (putBack.back ? undone.restored : undone.notRestored).push_back(row);
  }
  needs_.person.end();
  // Dropped for the rows that were not restored too. The run itself stays, so a further undo is
  // accepted but finds every row "notRead".
  befores_.clear();
  isRunning_.set(false);
  if (onFinished) onFinished(undone);
}

void DestinationModeCoordinator::forget() {
  // The running task still uses the maps and lists cleared below.
  if (isRunning_.value()) return;
  befores_.clear();
  consumed_.clear();
  run_.reset();
}

}  // namespace tavilune::app
