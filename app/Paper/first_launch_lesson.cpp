// The try-it lesson of the first-launch guide: it begins when the person turns
// the Flow on at the try-it step or copies the first sample line, follows the
// lesson's copies through the Flow, and at its end takes them out again and
// gives the person's clipboard back when nothing of theirs is left.
#include <algorithm>

#include "app/Paper/first_launch_adapter.h"
#include "base/main_thread.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {

namespace {

std::vector<std::string> sampleLines() {
  return {paper::TryItState::lines.begin(), paper::TryItState::lines.end()};
}

}  // namespace

void FirstLaunchAdapter::beginLesson() {
  if (lesson_ || lessonEnded_) return;
  std::vector<std::string> existing;
  for (const core::EntryView& view : needs_.store.views()) existing.push_back(view.id);
  lesson_.emplace(sampleLines(), existing);
  lesson_->removedAfterPaste = removedAfterPaste();
  // The lesson begins before the intent turns the Flow on: it is what turned it on.
  lessonTurnedFlowOn_ = !needs_.store.isOn();
  endedFlowsBefore_ = needs_.notif.endsFlows;
  needs_.notif.endsFlows = false;
  needs_.environment.setLessonTakesPastes(callbacks_.bind([this] { return takesPastes(); }));
  needs_.journal.record("firstLaunch.tryIt", {{"ran", true},
                                              {"tier", needs_.environment.state().value().tier},
                                              {"turnsFlowOn", lessonTurnedFlowOn_}});
}

void FirstLaunchAdapter::copyLine(int index) {
  if (index < 0 || index >= static_cast<int>(paper::TryItState::lines.size())) return;
  if (!needs_.store.isOn() || lessonEnded_) {
    needs_.journal.record("firstLaunch.tryIt.copy", {{"line", index}, {"made", false}});
    return;
  }
  beginLesson();
  // The person's clipboard is noted once, before the first sample line takes its place.
  if (!clipboardBefore_) clipboardBefore_ = needs_.store.stash();
  const bool made = needs_.doors.copy(paper::TryItState::lines[static_cast<size_t>(index)]);
  needs_.journal.record("firstLaunch.tryIt.copy",
                        {{"line", index}, {"made", made}, {"why", made ? kit::JournalValue(std::nullopt) : kit::JournalValue("pasteboardBusy")}});
}

bool FirstLaunchAdapter::takesPastes() const {
  if (!lesson_ || state_.value().step != paper::FirstLaunchStep::tryIt) return false;
  if (!needs_.doors.fieldHasKeyboard()) return false;
  const core::EntryView* next = nullptr;
  for (const core::EntryView& view : needs_.store.views()) {
    if (view.consumed || view.skipped) continue;
    if (!next || view.position < next->position) next = &view;
  }
  return next && lesson_->ownsNext(next->id);
}

uint64_t FirstLaunchAdapter::removedAfterPaste() const {
  const core::FlowStatusView& status = needs_.store.statusView();
  return status.flow_total > status.total ? status.flow_total - status.total : 0;
}

std::vector<kit::TryItLesson::Entry> FirstLaunchAdapter::lessonEntries(bool withText) const {
  std::vector<kit::TryItLesson::Entry> entries;
  for (const core::EntryView& view : needs_.store.views()) {
    // A skipped copy is behind the cursor too, but no paste took it.
    kit::TryItLesson::Entry entry{
        .id = view.id, .waits = !view.consumed && !view.skipped, .consumed = view.consumed && !view.skipped};
    // A copy is read once, when it first shows up, and only when it is small enough to be a line.
    if (withText && lesson_ && !lesson_->seen.contains(view.id) &&
        kit::TryItLesson::mayHoldALine(view.estimated_size)) {
      entry.text = needs_.readText(view.id);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void FirstLaunchAdapter::readTheLesson() {
  if (!lesson_) return;
  lesson_->look(lessonEntries(true), removedAfterPaste());
}

std::pair<int, int> FirstLaunchAdapter::lessonCounts() const {
  if (lesson_) return {static_cast<int>(lesson_->copied()), static_cast<int>(lesson_->pasted())};
  return finished_.value_or(std::pair{0, 0});
}

void FirstLaunchAdapter::lookAtTheLesson() {
  readTheLesson();
  if (!lesson_ || !lesson_->isDone() || finished_) return;
  finished_ = lessonCounts();
  needs_.doors.after(endAfterDoneSeconds, callbacks_.bind([this] { endLesson("pasted"); }));
}

void FirstLaunchAdapter::endLesson(const std::string& reason) {
  TAVILUNE_CHECK_MAIN_THREAD();
  readTheLesson();
  if (!lesson_ || lessonEnded_) return;
  lessonEnded_ = true;
  finished_ = lessonCounts();
  const kit::TryItLesson lesson = std::move(*lesson_);
  lesson_.reset();
  needs_.environment.setLessonTakesPastes({});
  for (const std::string& id : lesson.toRemove(lessonEntries(false))) needs_.store.remove(id);

  const bool emptied = needs_.store.views().empty();
  std::optional<std::string> putBack;
  if (emptied) {
    needs_.store.clear();
    if (clipboardBefore_ && !clipboardBefore_->empty()) {
      putBack = needs_.doors.restoreClipboard(*clipboardBefore_);
      if (needs_.store.isOn()) needs_.store.rememberClipboard(core::to_representations(*clipboardBefore_));
    }
    if (lessonTurnedFlowOn_ && needs_.store.isOn()) needs_.flow.setFlowMode(false);
  } else {
    // The person's newest copy becomes the clipboard for Flow off; the clipboard itself stays.
    const auto& views = needs_.store.views();
    const auto newest = std::max_element(views.begin(), views.end(), [](const auto& a, const auto& b) {
      return a.position < b.position;
    });
    auto representations = needs_.store.representationsOf(newest->id);
    if (!representations.empty()) needs_.store.rememberClipboard(core::to_representations(std::move(representations)));
  }
  needs_.notif.endsFlows = endedFlowsBefore_;
  needs_.session.saveSoon();
  needs_.flow.updateHUD(needs_.settings.settings().copyFeedbackEnabled);
  needs_.journal.record("firstLaunch.tryIt.end", {{"reason", reason},
                                                  {"copied", finished_->first},
                                                  {"pasted", finished_->second},
                                                  {"emptied", emptied},
                                                  {"flow", needs_.store.isOn()},
                                                  {"clipboardBack", putBack == "restored"}});
  refresh();
}

}  // namespace tavilune::app
