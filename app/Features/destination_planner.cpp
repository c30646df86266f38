/*
 * Turns the fields picked in a form and the copies waiting into a fill plan, the rows for that
 * plan and the marks drawn over the form. Replanning refreshes the copies, asks the matcher if
 * there is one, falls back to the plan by order, and stores plan, rows and pairings in the open
 * session. Drawing then works from that stored state, except during a drag, which gets a throwaway
 * preview. Plan rows, session rows, picked fields and summary states are matched by index, so they
 * must be built in the same order and replaced together.
 */
#include "app/Features/destination_planner.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/overloaded.h"
#include "kit/Destination/form_words.h"
#include "kit/Destination/forms_words.h"
#include "kit/Destination/mark_writing.h"

namespace tavilune::app {

namespace {

using core::FillForYou;
namespace fill_mark = core::fill_mark;

// Gives the reason a field is left to the person when no pairing can fill it. A text field could
// have been filled, so for it the reason is the lack of a copy.
FillForYou forYouByNature(kit::FormField::Nature nature) {
  switch (nature) {
    case kit::FormField::Nature::NotText:
      return FillForYou::NotText;
    case kit::FormField::Nature::Secure:
      return FillForYou::Secure;
    case kit::FormField::Nature::Text:
      return FillForYou::NoCopy;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new nature is added.
  return FillForYou::NoCopy;
}

// How a planned field looks once its row has a state in the fill's summary.
kit::FormMark::State stateOf(const core::FillRowState& row) {
  const auto* done = std::get_if<core::fill_row_state::Done>(&row);
  // A row without an outcome yet is either being filled now or still waiting its turn, and the
  // latter looks the same as before the fill.
  if (!done) {
    if (std::holds_alternative<core::fill_row_state::Filling>(row)) return kit::FormMark::Filling{};
    return kit::FormMark::Planned{};
  }
  return std::visit(
      base::overloaded{
          [](const core::fill_outcome::Checked&) -> kit::FormMark::State { return kit::FormMark::Checked{}; },
          [](const core::fill_outcome::Sent& sent) -> kit::FormMark::State {
            return kit::FormMark::Sent{.why = std::string(kit::FormWords::reason(sent.why))};
          },
          [](const core::fill_outcome::NotReached& missed) -> kit::FormMark::State {
            return kit::FormMark::NotReached{.why = std::string(kit::FormWords::reason(missed.why))};
          }},
      done->outcome);
}

}  // namespace

// Services holds references, so the copy kept here still points at the caller's session and
// journal, which must outlive the planner. The session may come and go in between, so the public
// methods look at it afresh on each call.
DestinationPlanner::DestinationPlanner(Services services, Hooks hooks)
    : services_(services), hooks_(std::move(hooks)) {}

// Reduces copies and fields to what the core planner needs and lets it pair them. Without a
// session the list of copies is empty. Nothing is stored, which lets marks() use this for a drag
// preview.
core::FillPlan DestinationPlanner::byOrder(const std::vector<kit::FormField>& fields) const {
  std::vector<core::FillCopy> copies;
  if (const std::optional<Session>& session = services_.session) {
    for (const kit::FormCopy& copy : session->copies) copies.push_back({.id = copy.id, .is_text = copy.isText()});
  }
  std::vector<core::FillField> wanted;
  for (const kit::FormField& field : fields) wanted.push_back({.id = field.id, .nature = field.nature});
  return core::fill_plan(copies, wanted);
}

void DestinationPlanner::replan() {
  if (!services_.session) return;
  Session& session = *services_.session;
  // The copies are refreshed first because both planners, the matcher and rowsOf read them from
  // the session.
  session.copies = hooks_.waitingCopies();
  // Made even when a matcher answers: it is the fallback, and byPairings takes the count of
  // dropped fields from it.
  const core::FillPlan byOrderPlan = byOrder(session.picked);
  std::map<std::string, kit::FormPairing> chosen;
  std::optional<std::vector<kit::FormPairing>> proposed;
  if (matcher_) proposed = matcher_->pairings(session.copies, session.picked, session.window);
  // Only a missing or empty proposal falls back to order. A proposal whose pairings all turn out
  // unusable still stands, with its fields left to the person. When order is used, chosen stays
  // empty, so no row gets reshaped text.
  session.plan = proposed && !proposed->empty() ? byPairings(*proposed, byOrderPlan, chosen) : byOrderPlan;
  session.rows = rowsOf(*session.plan, chosen);
  session.pairings.clear();
  for (const auto& [fieldID, pairing] : chosen) session.pairings.emplace(fieldID, pairing.how);
  // The summary and the undo result refer to rows by index, so they would mark the wrong fields if
  // they outlived the rows just replaced.
  session.summary.reset();
  session.undone.reset();
  const core::FillPlan& plan = *session.plan;
  services_.journal.record("dest.plan",
                           {{"toFill", plan.to_fill},
                            {"forYou", plan.for_you},
                            {"copiesLeft", plan.copies_left},
                            {"dropped", static_cast<int64_t>(plan.fields_dropped) + session.dropped}});
}

// A copy serves several fields only while every earlier field that used it
// keeps it; a field left to the person takes no copy from the others.
core::FillPlan DestinationPlanner::byPairings(const std::vector<kit::FormPairing>& pairings,
                                                const core::FillPlan& byOrderPlan,
                                                std::map<std::string, kit::FormPairing>& chosen) const {
  // Needs an open session, which replan has checked, and an empty chosen, whose size becomes the
  // fill count.
  const Session& session = *services_.session;
  const auto waitingAt = [&](const std::string& id) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < session.copies.size(); ++i) {
      if (session.copies[i].id == id) return i;
    }
    return std::nullopt;
  };
  std::set<std::string> used;
  // Copies already used whose latest field keeps them, so one more field may take them.
  std::set<std::string> kept;
  core::FillPlan plan;
  // Fields beyond the core's limit get no row here. Each field within it gets exactly one, which
  // keeps plan rows aligned with the picked fields.
  const std::size_t fields = std::min<std::size_t>(session.picked.size(), core::fill_max_fields());
  for (std::size_t n = 0; n < fields; ++n) {
    const kit::FormField& field = session.picked[n];
    const auto forYou = [&](FillForYou why) {
      plan.rows.push_back({.field_id = field.id, .mark = fill_mark::ForYou{.why = why}});
    };
    const auto pairing = std::ranges::find_if(
        pairings, [&](const kit::FormPairing& p) { return p.fieldID == field.id; });
    const std::optional<std::size_t> at =
        pairing == pairings.end() ? std::nullopt : waitingAt(pairing->copyID);
    if (!at || field.nature != kit::FormField::Nature::Text) {
      forYou(forYouByNature(field.nature));
      continue;
    }
    // Every further copy must be waiting, be text and be unused; here a kept copy counts as used
    // too. With no further copies the test holds.
    const bool alsoWaits = std::ranges::all_of(pairing->also, [&](const std::string& id) {
      const std::optional<std::size_t> also = waitingAt(id);
      return also && session.copies[*also].isText() && !used.contains(id);
    });
    if (!session.copies[*at].isText() || !alsoWaits) {
      forYou(FillForYou::NoCopy);
      continue;
    }
    if (used.contains(pairing->copyID)) {
      // Taking a kept copy again spends its keep, and the field must keep it anew for the next
      // one. If A, B and C all want one copy and only A keeps it, A and B are filled, while C
      // finds nothing to erase and gets NoCopy.
      if (!kept.erase(pairing->copyID)) {
        forYou(FillForYou::NoCopy);
        continue;
      }
    }
    used.insert(pairing->copyID);
    if (pairing->keepsItsCopy) kept.insert(pairing->copyID);
    used.insert(pairing->also.begin(), pairing->also.end());
    // Copies are numbered from 1, so the copy at index 0 shows as 1.
    plan.rows.push_back({.field_id = field.id,
                         .mark = fill_mark::Fill{.copy_id = pairing->copyID, .number = static_cast<uint32_t>(*at + 1)}});
    chosen.emplace(field.id, *pairing);
  }
  plan.to_fill = static_cast<uint32_t>(chosen.size());
  // Each row is either a fill or left to the person: 5 rows with 3 chosen leave 2. This relies on
  // the picked fields having distinct ids, as chosen is keyed by them.
  plan.for_you = static_cast<uint32_t>(plan.rows.size()) - plan.to_fill;
  // A kept copy counts as used, so 4 copies with 2 used leave 2, kept or not. The min stops the
  // unsigned subtraction from wrapping.
  plan.copies_left = static_cast<uint32_t>(session.copies.size() - std::min(used.size(), session.copies.size()));
  plan.fields_dropped = byOrderPlan.fields_dropped;
  return plan;
}

// Joins each plan row with its field by index and with its copy by id, then applies what the
// matcher wants written. A row left to the person has no copy.
std::vector<DestinationModeCoordinator::Row> DestinationPlanner::rowsOf(
    const core::FillPlan& plan, const std::map<std::string, kit::FormPairing>& chosen) const {
  const Session& session = *services_.session;
  std::vector<DestinationModeCoordinator::Row> rows;
  for (std::size_t n = 0; n < plan.rows.size() && n < session.picked.size(); ++n) {
    DestinationModeCoordinator::Row row{.field = session.picked[n]};
    if (const auto* fill = std::get_if<fill_mark::Fill>(&plan.rows[n].mark)) {
      const auto copy = std::ranges::find_if(session.copies,
                                             [&](const kit::FormCopy& c) { return c.id == fill->copy_id; });
      if (copy != session.copies.end()) row.copy = *copy;
    }
    const auto pairing = chosen.find(row.field.id);
    if (pairing != chosen.end()) {
      row.keepsItsCopy = pairing->second.keepsItsCopy;
      row.also = pairing->second.also;
      const std::optional<std::string>& written = pairing->second.written;
      // Written text equal to the copy's own is no reshaping, so the row keeps showing the plain
      // copy.
      if (row.copy && written && *written != row.copy->whole()) {
        row.writesItsOwnText = true;
        // Only a copy reshaped alone shows what it was; a split or a join has no one former text.
        if (row.also.empty() && !std::holds_alternative<kit::FormPairing::Split>(pairing->second.how)) {
          row.was = kit::MarkWriting::of(row.copy->whole());
        }
        // The row holds its own copy, so the session's copy keeps its text for other fields. The
        // former text was taken above, before this replaces it.
        row.copy->text = *written;
        row.copy->utf8 = {};
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<kit::FormMark> DestinationPlanner::marks() const {
  // The order of the checks decides what is seen: a drag hides the plan, and an undo result hides
  // the ordinary marks.
  if (!services_.session || services_.session->lineGone) return {};
  const Session& session = *services_.session;
  std::vector<kit::FormMark> marks;
  if (session.drag) {
    // The preview goes by order without asking the matcher, so the numbers seen during a drag can
    // differ from the plan made afterwards.
    const core::FillPlan preview = byOrder(session.drag->picked);
    for (std::size_t n = 0; n < preview.rows.size() && n < session.drag->picked.size(); ++n) {
      const kit::FormField& field = session.drag->picked[n];
      kit::FormMark mark{.id = field.id, .frame = field.frame};
      if (const auto* fill = std::get_if<fill_mark::Fill>(&preview.rows[n].mark)) {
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
  if (session.undone) {
    // Only fields that could not be put back are marked. The numbers are row indexes, and one past
    // the end is skipped.
    for (const uint32_t n : session.undone->notRestored) {
      if (n >= session.rows.size()) continue;
      const kit::FormField& field = session.rows[n].field;
      marks.push_back(kit::FormMark{.id = field.id,
                                    .frame = field.frame,
                                    .state = kit::FormMark::NotPutBack{.why = std::string(kit::FormWords::notPutBack)},
                                    .multiline = field.multiline});
    }
    return marks;
  }
  for (std::size_t n = 0; n < session.plan->rows.size(); ++n) {
    if (std::optional<kit::FormMark> mark = markOf(n)) marks.push_back(std::move(*mark));
  }
  return marks;
}

// Builds the mark of one planned row. The caller guarantees a session, a plan and an index within
// the plan; only the session's rows are checked here.
std::optional<kit::FormMark> DestinationPlanner::markOf(std::size_t n) const {
  const Session& session = *services_.session;
  if (n >= session.rows.size()) return std::nullopt;
  const DestinationModeCoordinator::Row& row = session.rows[n];
  const kit::FormField& field = row.field;
  kit::FormMark mark{.id = field.id,
                     .frame = field.frame,
                     .multiline = field.multiline,
                     .isPointed = session.pointed == field.id};
  const core::FillMark& planned = session.plan->rows[n].mark;
  if (const auto* forYou = std::get_if<fill_mark::ForYou>(&planned)) {
    // A field of a form filled before may wait for a copy still to be made,
    // until a fill has run: then it is the person's like any other.
    if (forYou->why == core::FillForYou::NoCopy && !session.summary) {
      if (const std::optional<kit::ItemKind> kind = hooks_.stillToCopy(field.id)) {
        mark.state = kit::FormMark::StillToCopy{.why = std::string(kit::FormsWords::waitsForYourNextCopy)};
        mark.legend = kit::FormMark::Kind{.kind = *kind};
        return mark;
      }
    }
    mark.state = kit::FormMark::ForYou{.why = std::string(kit::FormWords::reason(forYou->why))};
    return mark;
  }
  const auto& fill = std::get<fill_mark::Fill>(planned);
  const int number = static_cast<int>(fill.number);
  mark.legend = kit::FormMark::Number{.value = number};
  // Takes the copy's number and the field's place, both from 1: copy 3 going into the second field
  // gives order(3, 2). This stands unless the matcher's pairing replaces it below.
  mark.pairing = kit::FormMark::Pairing::order(number, static_cast<int>(n) + 1);
  const auto how = session.pairings.find(field.id);
  if (how != session.pairings.end()) {
    std::visit(base::overloaded{
                   [&](const kit::FormPairing::Label& label) {
                     mark.pairing = kit::FormMark::Pairing::label(label.text);
                     mark.legend = kit::FormMark::Kind{.kind = row.copy ? row.copy->kind : kit::ItemKind::text};
                   },
                   [&](const kit::FormPairing::Split&) { mark.pairing = kit::FormMark::Pairing::split(); },
                   [&](const kit::FormPairing::Joined&) {
                     mark.pairing = kit::FormMark::Pairing::joined(number, number + 1);
                   },
                   [](const kit::FormPairing::Order&) {},
               },
               how->second);
  }
  // Reshaped text belongs to this field alone. Put in the cache, which is keyed by copy id, it
  // would show up on other fields taking the same copy.
  if (row.copy && row.writesItsOwnText) {
    mark.writing = kit::MarkWriting::of(row.copy->whole());
  } else if (row.copy) {
    // A copy's own text never changes: its head is laid out once a session, however large.
    auto [writing, isNew] = session.writings.try_emplace(row.copy->id);
    if (isNew) writing->second = kit::MarkWriting::of(row.copy->whole());
    mark.writing = writing->second;
  }
  mark.was = row.was;
  // Before a fill has a summary, or for a row it has no state for, the field still shows as
  // planned.
  mark.state = session.summary && n < session.summary->states.size() ? stateOf(session.summary->states[n])
                                                                     : kit::FormMark::State{kit::FormMark::Planned{}};
  return mark;
}

}  // namespace tavilune::app
