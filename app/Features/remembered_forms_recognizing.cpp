// Recognising a remembered form when Destination Mode has read a window: its
// fields are picked at once and planned, and the bar words that plan with the
// form's name and the fields still waiting for a copy.
#include "app/Features/remembered_forms.h"

#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

// Matches the fields just read from a window against the stored forms and, on a match, plans which
// waiting copies go into which fields. The match and its plan stay in current_, which planSays and
// stillToCopy then read, so what those two answer rests on the last recognize. A window that
// matches nothing, or a form that no waiting copy fits, leaves current_ empty, and the caller gets
// no picked fields.
std::optional<std::vector<kit::FormField>> RememberedForms::recognize(const std::vector<kit::FormField>& fields,
                                                                      const kit::FormWindow& window) {
  // Dropped before matching, so that either early return leaves no plan from an earlier window
  // behind.
  current_.reset();
  const kit::FormRecognition recognition =
      kit::FormMemory::recognize(fields, window.bundleID, needs_.forms.forms().value());
  const auto* same = std::get_if<kit::FormRecognition::Same>(&recognition.value);
  if (same == nullptr) return std::nullopt;

  const std::vector<kit::FormCopy> copies = waitingCopies();
  kit::RememberedPlan plan = kit::FormMemory::plan(same->record, same->fieldIDs, values(copies), {});
  needs_.journal.record("forms.recognized", {{"fields", static_cast<int64_t>(same->fieldIDs.size())},
                                             {"toFill", static_cast<int64_t>(plan.pairings.size())},
                                             {"stillToCopy", static_cast<int64_t>(plan.missing.size())},
                                             {"by", "destination"}});
  // The journal line is already written here, so a form known but without a copy to fill it shows
  // there as toFill=0.
  if (plan.pairings.empty()) return std::nullopt;

  Current found{.form = same->record, .fieldIDs = same->fieldIDs, .plan = std::move(plan)};
  for (const kit::FormCopy& copy : copies) found.known.insert(copy.id);
  std::vector<kit::FormField> picked;
  // Picked fields come in the order of fieldIDs, not of the window's own list; an id without a
  // field is skipped.
  for (const std::string& id : found.fieldIDs) {
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const kit::FormField& f) { return f.id == id; });
    if (field != fields.end()) picked.push_back(*field);
  }
  current_ = std::move(found);
  return picked;
}

std::optional<kit::NotifContent> RememberedForms::planSays(const kit::NotifContent& own, int toFill,
                                                          int forYou) const {
  if (!current_) {
    if (!remark_) return std::nullopt;
    kit::NotifContent said = own;
    said.reason = {kit::NotifContent::Run{.text = *remark_, .isChord = false}};
    return said;
  }
  std::vector<std::string> names;
  for (const std::string& id : current_->plan.missing) {
    // fieldIDs and form.fields run in parallel: an id at position 1 takes its name from
    // form.fields[1]. An id or name that cannot be found is worded as "a field", so names keeps
    // one entry per missing field.
    const auto at = std::find(current_->fieldIDs.begin(), current_->fieldIDs.end(), id);
    std::optional<std::string> name;
    if (at != current_->fieldIDs.end()) {
      const auto n = static_cast<std::size_t>(at - current_->fieldIDs.begin());
      if (n < current_->form.fields.size()) name = current_->form.fields[n].fingerprint.name();
    }
    names.push_back(name.value_or("a field"));
  }
  const int missing = static_cast<int>(current_->plan.missing.size());
  // Missing fields are taken out of forYou so they are not counted twice; with forYou 1 and two
  // missing, 1 - 2 is held at 0.
  return kit::NotifContent::recognizedPlan(current_->form.name, toFill, missing, std::max(0, forYou - missing),
                                           names, kit::PileMetrics::standard(), needs_.measurer);
}

std::optional<kit::ItemKind> RememberedForms::stillToCopy(const std::string& fieldID) const {
  if (!current_) return std::nullopt;
  const auto found = current_->plan.missingKinds.find(fieldID);
  if (found == current_->plan.missingKinds.end()) return std::nullopt;
  switch (found->second) {
    case kit::FitKind::Email: return kit::ItemKind::email;
    case kit::FitKind::Phone: return kit::ItemKind::phone;
    case kit::FitKind::Link: return kit::ItemKind::link;
    case kit::FitKind::Address: return kit::ItemKind::address;
    // Kinds without an item kind of their own wait for text, as a postal code does.
    default: return kit::ItemKind::text;
  }
}

}  // namespace tavilune::app
