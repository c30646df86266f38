// Which waiting copy goes into which picked field: the recognised form's plan
// when the picked fields are exactly its own, in its order, each value in the
// shape its field asks for; else the core's pairing by the fields' labels,
// with a remark when a copy is split over two fields or two share one.
#include "app/Features/remembered_forms.h"

#include <algorithm>

#include "core/fits/fit_value.h"
#include "core/fits/fits_plan.h"
#include "kit/Destination/forms_words.h"

namespace tavilune::app {

namespace {

// Chooses between two sources of pairings and keeps the controller's state in step with the
// choice. pairings() clears the remark, then either plans from current_ and stores the new plan
// there, or drops current_ and turns the core's pairs into the kit's, setting the remark for
// splits and joins. Both ways journal their counts.
std::string labelOf(const kit::FormField* field, core::ValueKind kind) {
  if (field != nullptr) {
    if (std::optional<std::string> name = field->fingerprint.name()) return *name;
  }
  // Without a field name the value's kind serves as the label, and a kind that the kit does not
  // know is shown as Text.
  const std::optional<kit::FitKind> known = kit::fitKindFromRaw(kit::rawValue(kind));
  return std::string(known ? kit::title(*known) : kit::title(kit::FitKind::Text));
}

}  // namespace

// The look at the front window plans through this too, so both share the readings held in values_.
std::vector<kit::FormValue> RememberedForms::values(const std::vector<kit::FormCopy>& copies) {
  return values_.of(copies);
}

std::optional<std::vector<kit::FormPairing>> RememberedForms::pairings(const std::vector<kit::FormCopy>& copies,
                                                                      const std::vector<kit::FormField>& fields,
                                                                      const kit::FormWindow&) {
  remark_.reset();
  // Length and order must both match: with the remembered fields a, b, c, picking a, b or b, a, c
  // goes to the labels instead.
  if (current_ && std::equal(fields.begin(), fields.end(), current_->fieldIDs.begin(), current_->fieldIDs.end(),
                             [](const kit::FormField& f, const std::string& id) { return f.id == id; })) {
    return fromTheRememberedForm(copies);
  }
  // Once the picked fields differ, the recognised form is gone for later calls as well, even if
  // the person picks its fields again, until it is recognised anew.
  current_.reset();
  return byLabels(copies, fields);
}

std::vector<kit::FormPairing> RememberedForms::fromTheRememberedForm(const std::vector<kit::FormCopy>& copies) {
  // Copies that were not waiting at recognition count as arrived: with a and b known, the copies
  // a, b, c give c. The known set is not extended here, so c still counts as arrived on the next
  // call.
  std::set<std::string> arrived;
  for (const kit::FormCopy& copy : copies) {
    if (!current_->known.contains(copy.id)) arrived.insert(copy.id);
  }
  kit::RememberedPlan plan = kit::FormMemory::plan(current_->form, current_->fieldIDs, values(copies), arrived);
  for (kit::FormPairing& pairing : plan.pairings) {
    // A field's position among the window's ids is also its position in the record, which is how a
    // pairing finds the shape its field asks for.
    const auto at = std::find(current_->fieldIDs.begin(), current_->fieldIDs.end(), pairing.fieldID);
    const auto n = static_cast<std::size_t>(at - current_->fieldIDs.begin());
    // Also skips an id beyond the record's fields, so the index below stays in range.
    if (at == current_->fieldIDs.end() || n >= current_->form.fields.size()) continue;
    const std::optional<kit::FitShape> shape = current_->form.fields[n].shape;
    const auto copy = std::find_if(copies.begin(), copies.end(),
                                   [&](const kit::FormCopy& c) { return c.id == pairing.copyID; });
    // Without a shape the pairing keeps whatever the plan gave it.
    if (!shape || copy == copies.end()) continue;
    pairing.written = core::fit_value(
        copy->whole(), *shape == kit::FitShape::plainNumber ? core::Shape::PlainNumber : core::Shape::DigitsOnly);
  }
  needs_.journal.record("forms.plan", {{"toFill", static_cast<int64_t>(plan.pairings.size())},
                                       {"stillToCopy", static_cast<int64_t>(plan.missing.size())},
                                       {"arrived", static_cast<int64_t>(arrived.size())}});
  // Stored after the shapes are applied, so the kept plan matches the pairings handed out.
  current_->plan = plan;
  return plan.pairings;
}

std::optional<std::vector<kit::FormPairing>> RememberedForms::byLabels(const std::vector<kit::FormCopy>& copies,
                                                                      const std::vector<kit::FormField>& fields) {
  std::vector<core::FitField> fitFields;
  fitFields.reserve(fields.size());
  for (const kit::FormField& field : fields) {
    const kit::DestinationFieldFingerprint& print = field.fingerprint;
    fitFields.push_back({.id = field.id,
                         .sign = {.label = print.label(), .placeholder = print.placeholder(),
                                  .identifier = print.identifier()},
                         .takes_text = field.nature == kit::FormField::Nature::Text});
  }
  std::vector<core::FitCopy> fitCopies;
  fitCopies.reserve(copies.size());
  for (const kit::FormCopy& copy : copies) {
    fitCopies.push_back({.id = copy.id, .text = std::string(copy.whole()), .is_text = copy.isText()});
  }
  const std::optional<std::vector<core::FitPair>> pairs = core::fits_plan(fitCopies, fitFields);
  // No plan from the core means no answer at all; the remark stays cleared and nothing is
  // journaled.
  if (!pairs) return std::nullopt;

  std::vector<kit::FormPairing> answer;
  std::optional<int> split;
  std::optional<kit::FormsWords::Joined> joined;
  int byLabel = 0;
  int byOrder = 0;
  int fitted = 0;
  for (const core::FitPair& pair : *pairs) {
    // A pair without copies has nothing to place, and front() below needs at least one; it is left
    // out of the counts too.
    if (pair.copy_ids.empty()) continue;
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const kit::FormField& f) { return f.id == pair.field_id; });
    const kit::FormField* inForm = field == fields.end() ? nullptr : &*field;
    const auto copy = std::find_if(copies.begin(), copies.end(),
                                   [&](const kit::FormCopy& c) { return c.id == pair.copy_ids.front(); });
    // Positions count from one for the remark: the copy at index 1 is number 2.
    const int position = static_cast<int>(copy - copies.begin()) + 1;
    // The first copy leads and the others follow in also: the ids c1, c2 give copyID c1 and also
    // holding c2.
    kit::FormPairing pairing{.fieldID = pair.field_id,
                             .copyID = pair.copy_ids.front(),
                             .written = pair.written,
                             .also = std::vector<std::string>(pair.copy_ids.begin() + 1, pair.copy_ids.end())};
    switch (pair.how) {
      case core::FitHow::Order:
        // A pairing by order leaves how at its default.
        ++byOrder;
        break;
      case core::FitHow::Label:
        ++byLabel;
        pairing.how = kit::FormPairing::Label{.text = labelOf(inForm, pair.kind)};
        break;
      case core::FitHow::SplitFirst:
        pairing.how = kit::FormPairing::Split{.first = true};
        // Only the first half is marked as keeping its copy and notes the position; the last half
        // draws on the same copy, so one split is noted once.
        pairing.keepsItsCopy = true;
        split = position;
        break;
      case core::FitHow::SplitLast:
        pairing.how = kit::FormPairing::Split{.first = false};
        break;
      case core::FitHow::Joined:
        pairing.how = kit::FormPairing::Joined{};
        // The two joined copies are taken as neighbours in the list: a first copy at position 2
        // gives 2 and 3.
        joined = kit::FormsWords::Joined{
            .first = position, .second = position + 1,
            .field = inForm != nullptr ? inForm->fingerprint.name() : std::nullopt};
        break;
    }
    // Counted apart from how the pair was made, so a pair by label with a written value adds to
    // both byLabel and fitted.
    if (pairing.written) ++fitted;
    answer.push_back(std::move(pairing));
  }
  // With several splits or joins the remark speaks of the last one of each, since every new one
  // overwrites the one before.
  remark_ = kit::FormsWords::splitAndJoin(split, joined);
  needs_.journal.record("fits.plan", {{"pairs", static_cast<int64_t>(answer.size())},
                                      {"byLabel", static_cast<int64_t>(byLabel)},
                                      {"byOrder", static_cast<int64_t>(byOrder)},
                                      {"split", split.has_value()},
                                      {"joined", joined.has_value()},
                                      {"fitted", static_cast<int64_t>(fitted)}});
  return answer;
}

}  // namespace tavilune::app
