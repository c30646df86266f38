// Picking the fields to fill (a rectangle, clicks, Pick Every Field), the
// pointer over a plan, planning the picked fields by order and the marks.
#include <algorithm>
#include <utility>

#include "app/Features/destination_mode_model.h"
#include "base/overloaded.h"
#include "kit/Destination/form_metrics.h"
#include "kit/Destination/form_words.h"
#include "kit/Destination/mark_writing.h"

namespace tavilune::app {

namespace {

int ceiling() { return static_cast<int>(core::fill_max_fields()); }

}  // namespace

double DestinationModeModel::pointReach() {
  static const double reach = kit::FormMetrics::spec().tagHeight;
  return reach;
}

bool DestinationModeModel::takesPicks() const {
  return phase.value() == Phase::picking && session_ && !session_->isAsking && !session_->cannotSee;
}

void DestinationModeModel::dragging(ui::Rect rectangle, ui::Point corner) {
  if (!takesPicks()) return;
  std::vector<kit::FormField> under =
      kit::FormPick::fields(session_->all, rectangle, ceiling(), kit::FormMetrics::spec().pickShare, false).picked;
  const core::FillPlan plan = byOrder(under);
  session_->drag = Session::Drag{.rectangle = rectangle, .corner = corner, .picked = std::move(under)};
  render();
  sayLine(kit::FormSay{kit::FormSay::Dragging{.toFill = static_cast<int>(plan.to_fill),
                                              .forYou = static_cast<int>(plan.for_you)}},
          nullptr);
}

void DestinationModeModel::released(const kit::RectangleDrag::Ended& ended) {
  if (!takesPicks()) return;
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
  replan();
  journal_.record("dest.pick", {{"fields", static_cast<int64_t>(session_->picked.size())},
                                {"by", by},
                                {"dropped", session_->dropped}});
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
    hit = reader_->field(point, session.window);
    if (hit && std::ranges::none_of(session.all, [&](const kit::FormField& f) { return f.id == hit->id; })) {
      session.all.push_back(*hit);
    }
  }
  if (!hit) {
    if (!session.picked.empty()) phase.set(Phase::plan);
    render();
    sayWhereItStands();
    return;
  }
  const auto already =
      std::ranges::find_if(session.picked, [&](const kit::FormField& f) { return f.id == hit->id; });
  if (already != session.picked.end()) {
    session.picked.erase(already);
  } else if (static_cast<int>(session.picked.size()) < ceiling()) {
    session.picked.push_back(*hit);
    session.picked = kit::FormPick::readingOrder(session.picked, false);
  }
  session.dropped = 0;
  replan();
  journal_.record("dest.pick",
                  {{"fields", static_cast<int64_t>(session_->picked.size())}, {"by", "click"}, {"dropped", 0}});
  render();
  sayWhereItStands();
}

void DestinationModeModel::point(std::optional<ui::Point> at) {
  if (!session_ || session_->lineGone) return;
  if (phase.value() != Phase::plan && phase.value() != Phase::result) return;
  std::optional<std::string> under;
  if (at && session_->plan) {
    for (const core::FillRow& row : session_->plan->rows) {
      const auto field = std::ranges::find_if(session_->picked,
                                              [&](const kit::FormField& f) { return f.id == row.field_id; });
      if (field == session_->picked.end()) continue;
      const ui::Rect reach{field->frame.x, field->frame.y - pointReach(), field->frame.width,
                           field->frame.height + 2 * pointReach()};
      if (reach.contains(*at)) {
        under = row.field_id;
        break;
      }
    }
  }
  if (under == session_->pointed) return;
  session_->pointed = std::move(under);
  render();
}

core::FillPlan DestinationModeModel::byOrder(const std::vector<kit::FormField>& fields) const {
  std::vector<core::FillCopy> copies;
  if (session_) {
    for (const kit::FormCopy& copy : session_->copies) copies.push_back({.id = copy.id, .is_text = copy.isText()});
  }
  std::vector<core::FillField> wanted;
  for (const kit::FormField& field : fields) wanted.push_back({.id = field.id, .nature = field.nature});
  return core::fill_plan(copies, wanted);
}

void DestinationModeModel::replan() {
  if (!session_) return;
  session_->copies = waitingCopies();
  session_->plan = byOrder(session_->picked);
  const core::FillPlan& plan = *session_->plan;
  journal_.record("dest.plan", {{"toFill", plan.to_fill},
                                {"forYou", plan.for_you},
                                {"copiesLeft", plan.copies_left},
                                {"dropped", static_cast<int64_t>(plan.fields_dropped) + session_->dropped}});
}

namespace {

std::string_view forYouWhy(core::FillForYou why) {
  switch (why) {
    case core::FillForYou::NotText:
      return kit::FormWords::notText;
    case core::FillForYou::Secure:
      return kit::FormWords::password;
    case core::FillForYou::NoCopy:
      return kit::FormWords::noCopy;
  }
  return kit::FormWords::noCopy;
}

}  // namespace

std::vector<kit::FormMark> DestinationModeModel::marks() const {
  if (!session_ || session_->lineGone) return {};
  const Session& session = *session_;
  std::vector<kit::FormMark> marks;
  if (session.drag) {
    const core::FillPlan preview = byOrder(session.drag->picked);
    for (std::size_t n = 0; n < preview.rows.size() && n < session.drag->picked.size(); ++n) {
      const kit::FormField& field = session.drag->picked[n];
      kit::FormMark mark{.id = field.id, .frame = field.frame};
      if (const auto* fill = std::get_if<core::fill_mark::Fill>(&preview.rows[n].mark)) {
        mark.legend = kit::FormMark::Number{.value = static_cast<int>(fill->number)};
        mark.state = kit::FormMark::Picked{};
      } else {
        mark.state = kit::FormMark::ForYou{};
      }
      marks.push_back(std::move(mark));
    }
    return marks;
  }
  if (!session.plan) return {};
  const core::FillPlan& plan = *session.plan;
  for (std::size_t n = 0; n < plan.rows.size() && n < session.picked.size(); ++n) {
    const kit::FormField& field = session.picked[n];
    kit::FormMark mark{.id = field.id,
                       .frame = field.frame,
                       .multiline = field.multiline,
                       .isPointed = session.pointed == field.id};
    std::visit(base::overloaded{
                   [&](const core::fill_mark::ForYou& forYou) {
                     mark.state = kit::FormMark::ForYou{.why = std::string(forYouWhy(forYou.why))};
                   },
                   [&](const core::fill_mark::Fill& fill) {
                     const int number = static_cast<int>(fill.number);
                     mark.legend = kit::FormMark::Number{.value = number};
                     mark.state = kit::FormMark::Planned{};
                     mark.pairing = kit::FormMark::Pairing::order(number, static_cast<int>(n) + 1);
                     const auto copy = std::ranges::find_if(
                         session.copies, [&](const kit::FormCopy& c) { return c.id == fill.copy_id; });
                     if (copy != session.copies.end()) {
                       auto [kept, isNew] = session.writings.try_emplace(copy->id);
                       if (isNew) kept->second = kit::MarkWriting::of(copy->whole());
                       mark.writing = kept->second;
                     }
                   },
               },
               plan.rows[n].mark);
    marks.push_back(std::move(mark));
  }
  return marks;
}

}  // namespace tavilune::app
