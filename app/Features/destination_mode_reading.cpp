// What the fields read tell the session, the cannot-see line, and the watch
// over the window while a session stands.
#include <algorithm>
#include <chrono>
#include <utility>

#include "app/Features/destination_mode_model.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

bool DestinationModeModel::stillPicking(int generation) const {
  return generation == generation_ && phase.value() == Phase::picking && session_.has_value();
}

void DestinationModeModel::found(kit::FormAsk asked, int reads) {
  formReader_.journalRead(static_cast<int>(session_->all.size()), asked, reads);
  // A form filled before is picked at once, its fields in its own order.
  if (hooks().recognizes && phase.value() == Phase::picking) {
    if (std::optional<std::vector<kit::FormField>> known = hooks().recognizes(session_->all, session_->window)) {
      if (!known->empty()) return picked(kit::FormPick::Picked{.picked = std::move(*known)}, "remembered");
    }
  }
  render();
  sayWhereItStands();
}

void DestinationModeModel::cannotSee(const kit::FormWindow& window) {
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

void DestinationModeModel::tick() {
  if (phase.value() == Phase::result) lookAtTheClock();
  const Phase now = phase.value();
  if (!session_ || session_->cannotSee) return;
  if (now != Phase::picking && now != Phase::plan && now != Phase::result) return;
  Session& session = *session_;
  const std::optional<ui::Rect> frame = reader_.frame(session.window);
  if (!frame) return leave("windowClosed");
  const bool front = reader_.isInFront(session.window);
  const bool moved = *frame != session.window.frame;
  session.window.frame = *frame;
  bool changed = false;
  std::vector<std::string> gone;
  bool samplesMoved = false;
  if (!session.picked.empty()) {
    for (const kit::FormField* sample : {&session.picked.front(), &session.picked.back()}) {
      const std::optional<ui::Rect> now = reader_.frame(sample->id);
      if (!now || *now != sample->frame) samplesMoved = true;
    }
  }
  if (moved || samplesMoved) {
    for (kit::FormField& field : session.picked) {
      const std::optional<ui::Rect> current = reader_.frame(field.id);
      if (!current) {
        gone.push_back(field.id);
      } else {
        field.frame = *current;
      }
    }
    // The marks are drawn from the rows, so the rows follow the picked fields.
    for (DestinationModeCoordinator::Row& row : session.rows) {
      const auto picked = std::ranges::find_if(
          session.picked, [&](const kit::FormField& field) { return field.id == row.field.id; });
      if (picked != session.picked.end()) row.field.frame = picked->frame;
    }
    if (now == Phase::picking) session.readAgain = true;
    session.isHidden = true;
    changed = true;
  } else {
    if (session.readAgain) {
      session.readAgain = false;
      formReader_.readAllAgain(session.window, generation_);
    }
    changed = session.isHidden == front;
    session.isHidden = !front;
  }
  if (gone.empty()) {
    if (changed) render();
    return;
  }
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
