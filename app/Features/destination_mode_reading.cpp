// What the fields read tell the session, the cannot-see line, and the watch
// over the window while a session stands.
#include <algorithm>
#include <chrono>
#include <utility>

#include "app/Features/destination_mode_model.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

// An answer counts only while the generation it was asked under is current: with generation_ at 5,
// one asked under 4 gets false even if a new pick is open. After a true, session_ may be
// dereferenced.
bool DestinationModeModel::stillPicking(int generation) const {
  return generation == generation_ && phase.value() == Phase::picking && session_.has_value();
}

// session_ is used unchecked, and its `all` must already hold the fields read, as the journal
// counts them and the hook looks them over.
void DestinationModeModel::found(kit::FormAsk asked, int reads) {
  formReader_.journalRead(static_cast<int>(session_->all.size()), asked, reads);
  // A form filled before is picked at once, its fields in its own order.
  if (hooks().recognizes && phase.value() == Phase::picking) {
    if (std::optional<std::vector<kit::FormField>> known = hooks().recognizes(session_->all, session_->window)) {
      // An empty list counts as not recognized and falls through to the ordinary pick. A
      // recognized form returns here and skips the render and the line below.
      if (!known->empty()) return picked(kit::FormPick::Picked{.picked = std::move(*known)}, "remembered");
    }
  }
  render();
  sayWhereItStands();
}

void DestinationModeModel::cannotSee(const kit::FormWindow& window) {
  // A result is otherwise watched and may be undone. This flag makes watching() false and
  // whyNotUndo() answer "noResult".
  session_->cannotSee = true;
  formReader_.putBackWhatWasAsked();
  phase.set(Phase::result);
  setReportable(kit::DestinationReport{.window = window, .what = kit::DestinationReport::What::sawNothing});
  journal_.record("dest.fallback", {{"app", window.bundleID}});
  overlay_->hide();
  sayLine(kit::FormSay{kit::FormSay::CannotSee{}}, nullptr);
  endLater(cannotSeeSeconds, "time");
}

void DestinationModeModel::keepWatch() {
  watch_ = executor_.main().startRepeatingTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(watchSeconds)),
      callbacks_.bind([this] { tick(); }));
}

bool DestinationModeModel::watching() const {
  // Filling and undoing are left out, so a look that began before a run is dropped when it comes
  // back during it.
  const Phase now = phase.value();
  return session_ && !session_->cannotSee && (now == Phase::picking || now == Phase::plan || now == Phase::result);
}

void DestinationModeModel::tick() {
  // The clock comes before the watching() test, so it is also looked at for a cannot-see result,
  // which that test turns away.
  if (phase.value() == Phase::result) lookAtTheClock();
  if (!watching() || looking_) return;
  looking_ = true;
  tasks_.spawn(watchOnce(generation_));
}

platform::Task<void> DestinationModeModel::watchOnce(int generation) {
  const kit::FormWindow window = session_->window;
  std::vector<std::string> samples;
  // Two fields stand for the whole form on each tick; all the picked ones are measured only once
  // something has moved. With one field picked, both ids are the same.
  if (!session_->picked.empty()) samples = {session_->picked.front().id, session_->picked.back().id};
  platform::Task<kit::WindowLook> lookingAtWindow = reader_.awaitLookAtWindow(window);
  const kit::WindowLook seen = co_await std::move(lookingAtWindow);
  platform::Task<std::vector<kit::FrameLook>> sampling = reader_.awaitLookAtFields(samples);
  const std::vector<kit::FrameLook> sampled = co_await std::move(sampling);
  // The session may have ended or changed phase during the waits, so it is not touched before this
  // test. Each way out clears looking_, or tick() would never look again.
  if (generation != generation_ || !watching()) {
    looking_ = false;
    co_return;
  }
  if (seen.frame.gone) {
    looking_ = false;
    leave("windowClosed");
    co_return;
  }
  // A window that did not answer in time stays where it was last seen.
  if (!seen.frame.frame) {
    looking_ = false;
    co_return;
  }
  Session& session = *session_;
  const bool moved = *seen.frame.frame != session.window.frame;
  // Keeping the new frame lets the next tick tell rest from movement: a window that moved once and
  // stopped differs on one tick and matches on the next.
  session.window.frame = *seen.frame.frame;
  bool samplesMoved = false;
  for (std::size_t n = 0; n < samples.size() && n < sampled.size(); ++n) {
    const auto field = std::ranges::find_if(
        session.picked, [&](const kit::FormField& each) { return each.id == samples[n]; });
    if (field == session.picked.end()) continue;
    // A field that gave neither a frame nor `gone` did not answer, and counts as unmoved.
    if (sampled[n].gone || (sampled[n].frame && *sampled[n].frame != field->frame)) samplesMoved = true;
  }
  if (!moved && !samplesMoved) {
    looking_ = false;
    // remeasured() asks for this while picking. The new read waits for a tick on which nothing
    // moved, so a window being dragged does not start one on each tick.
    if (session.readAgain) {
      session.readAgain = false;
      formReader_.readAllAgain(session.window, generation_);
    }
    // A window that did not say whether it is in front keeps its marks as they were.
    if (!seen.inFront) co_return;
    // The two flags are opposites, so equal values mean a change: hidden and now in front gives
    // true == true, and the marks are drawn again.
    const bool changed = session.isHidden == *seen.inFront;
    session.isHidden = !*seen.inFront;
    if (changed) render();
    co_return;
  }
  std::vector<std::string> ids;
  for (const kit::FormField& field : session.picked) ids.push_back(field.id);
  platform::Task<std::vector<kit::FrameLook>> measuring = reader_.awaitLookAtFields(ids);
  const std::vector<kit::FrameLook> measured = co_await std::move(measuring);
  looking_ = false;
  if (generation != generation_ || !watching()) co_return;
  remeasured(ids, measured);
}

void DestinationModeModel::remeasured(const std::vector<std::string>& ids,
                                      const std::vector<kit::FrameLook>& looks) {
  Session& session = *session_;
  const Phase now = phase.value();
  std::vector<std::string> gone;
  for (std::size_t n = 0; n < ids.size() && n < looks.size(); ++n) {
    const auto field =
        std::ranges::find_if(session.picked, [&](const kit::FormField& each) { return each.id == ids[n]; });
    if (field == session.picked.end()) continue;
    if (looks[n].gone) {
      gone.push_back(ids[n]);
    } else if (looks[n].frame) {
      field->frame = *looks[n].frame;
    }
  }
  // The marks are drawn from the rows, so the rows follow the picked fields.
  for (DestinationModeCoordinator::Row& row : session.rows) {
    const auto picked = std::ranges::find_if(
        session.picked, [&](const kit::FormField& field) { return field.id == row.field.id; });
    if (picked != session.picked.end()) row.field.frame = picked->frame;
  }
  if (now == Phase::picking) session.readAgain = true;
  // Marks stay hidden while things move; the next still tick that finds the window in front shows
  // them.
  session.isHidden = true;
  if (gone.empty()) return render();
  // One lost field ends a result, while a plan goes on with the fields left and ends only when
  // none is. A pick goes on even with none.
  if (now == Phase::result) return leave("formGone");
  std::erase_if(session.picked, [&](const kit::FormField& field) {
    return std::find(gone.begin(), gone.end(), field.id) != gone.end();
  });
  if (session.picked.empty() && now == Phase::plan) return leave("formGone");
  planner_.replan();
  sayWhereItStands();
  render();
}

}  // namespace tavilune::app
