// Picking the fields to fill (a rectangle, clicks, Pick Every Field) and
// the pointer over a plan.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "app/Features/destination_mode_model.h"
#include "base/overloaded.h"
#include "kit/Destination/form_metrics.h"

namespace tavilune::app {

namespace {

int ceiling() { return static_cast<int>(core::fill_max_fields()); }

}  // namespace

// tagHeight is read once, on the first call, and kept. point() lays the reach above and below a
// field, not to its sides.
double DestinationModeModel::pointReach() {
  static const double reach = kit::FormMetrics::spec().tagHeight;
  return reach;
}

// The gate for dragging, released and pickEveryField. session_ is tested before its flags so that
// they are read only from a live session; picked and click use session_ unchecked because their
// callers have passed here.
bool DestinationModeModel::takesPicks() const {
  return phase.value() == Phase::picking && session_ && !session_->isAsking && !session_->cannotSee;
}

void DestinationModeModel::dragging(ui::Rect rectangle, ui::Point corner) {
  if (!takesPicks()) return;
  std::vector<kit::FormField> under =
      kit::FormPick::fields(session_->all, rectangle, ceiling(), kit::FormMetrics::spec().pickShare, false).picked;
  // The plan has to be made before under is moved into the drag. Its counts are just for the line:
  // session_->picked stays as it was until the release.
  const core::FillPlan plan = planner_.byOrder(under);
  session_->drag = Session::Drag{.rectangle = rectangle, .corner = corner, .picked = std::move(under)};
  render();
  sayLine(kit::FormSay{kit::FormSay::Dragging{.toFill = static_cast<int>(plan.to_fill),
                                              .forYou = static_cast<int>(plan.for_you)}},
          nullptr);
}

void DestinationModeModel::released(const kit::RectangleDrag::Ended& ended) {
  if (!takesPicks()) return;
  // Cleared before any branch draws, so the rectangle is gone from the next render whatever the
  // gesture turned out to be.
  session_->drag.reset();
  std::visit(base::overloaded{
                 [&](const kit::RectangleDrag::Click& press) { click(press.at); },
                 [&](const kit::RectangleDrag::Nothing&) {
                   render();
                   sayWhereItStands();
                 },
                 [&](const kit::RectangleDrag::Rectangle& drawn) {
                   picked(kit::FormPick::fields(session_->all, drawn.rect, ceiling(),
                                                kit::FormMetrics::spec().pickShare, false),
                          "rectangle");
                 },
             },
             ended);
}

void DestinationModeModel::pickEveryField() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!takesPicks()) return;
  picked(kit::FormPick::every(session_->all, ceiling(), false), "every");
}

// A rectangle or every field: the new pick replaces the old one.
void DestinationModeModel::picked(kit::FormPick::Picked picked, const std::string& by) {
  session_->picked = std::move(picked.picked);
  session_->dropped = picked.dropped;
  planner_.replan();
  journal_.record("dest.pick", {{"fields", static_cast<int64_t>(session_->picked.size())},
                                {"by", by},
                                {"dropped", session_->dropped}});
  // An empty pick leaves the phase at picking, so another rectangle can be drawn. The phase is set
  // before render so that the drawing already goes by the plan.
  if (!session_->picked.empty()) phase.set(Phase::plan);
  render();
  sayWhereItStands();
}

void DestinationModeModel::click(ui::Point point) {
  Session& session = *session_;
  std::optional<kit::FormField> hit;
  for (const kit::FormField& field : session.all) {
    if (field.frame.contains(point)) {
      hit = field;
      break;
    }
  }
  if (!hit) {
    // None of the read fields holds the point, so the reader is asked directly. A field it finds
    // joins session.all unless its id is there already, which would list the same field twice.
    hit = reader_.field(point, session.window);
    if (hit && std::ranges::none_of(session.all, [&](const kit::FormField& f) { return f.id == hit->id; })) {
      session.all.push_back(*hit);
    }
  }
  if (!hit) {
    // A click beside every field finishes the pick if there is one; with nothing picked, picking
    // goes on. No dest.pick is recorded on this path.
    if (!session.picked.empty()) phase.set(Phase::plan);
    render();
    sayWhereItStands();
    return;
  }
  const auto already =
      std::ranges::find_if(session.picked, [&](const kit::FormField& f) { return f.id == hit->id; });
  // Clicking toggles by id. At the ceiling, a click on a field not yet picked adds nothing, though
  // the steps below still run and journal the unchanged count.
  if (already != session.picked.end()) {
    session.picked.erase(already);
  } else if (static_cast<int>(session.picked.size()) < ceiling()) {
    session.picked.push_back(*hit);
    session.picked = kit::FormPick::readingOrder(session.picked, false);
  }
  session.dropped = 0;
  planner_.replan();
  journal_.record("dest.pick",
                  {{"fields", static_cast<int64_t>(session_->picked.size())}, {"by", "click"}, {"dropped", 0}});
  render();
  sayWhereItStands();
}

void DestinationModeModel::point(std::optional<ui::Point> at) {
  if (!session_ || session_->lineGone) return;
  if (phase.value() != Phase::plan && phase.value() != Phase::result) return;
  std::optional<std::string> under;
  // Without a point or a plan, under stays empty, which clears the mark at the end.
  if (at && session_->plan) {
    std::vector<const kit::FormField*> planned;
    for (const core::FillRow& row : session_->plan->rows) {
      const auto field = std::ranges::find_if(session_->picked,
                                              [&](const kit::FormField& f) { return f.id == row.field_id; });
      if (field != session_->picked.end()) planned.push_back(&*field);
    }
    // The field whose own frame holds the point wins. Fields stand closer
    // than the reach, so the reach only settles a point between or beside
    // them: the nearest field within it, the first of two as near.
    const auto own = std::ranges::find_if(planned, [&](const kit::FormField* f) { return f->frame.contains(*at); });
    if (own != planned.end()) {
      under = (*own)->id;
    } else {
      double nearest = std::numeric_limits<double>::infinity();
      for (const kit::FormField* field : planned) {
        const ui::Rect& frame = field->frame;
        const ui::Rect reach{frame.x, frame.y - pointReach(), frame.width, frame.height + 2 * pointReach()};
        if (!reach.contains(*at)) continue;
        // Above the frame the first term is positive, below it the second. For a field from y 160
        // to 184 and a point at 158, max(2, -26) gives 2.
        const double away = std::max(frame.minY() - at->y, at->y - frame.maxY());
        if (away >= nearest) continue;
        nearest = away;
        under = field->id;
      }
    }
  }
  // Moving about within one field changes nothing, so nothing is drawn again.
  if (under == session_->pointed) return;
  session_->pointed = std::move(under);
  render();
}

}  // namespace tavilune::app
