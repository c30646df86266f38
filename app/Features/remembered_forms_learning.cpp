// Learning a form from a good fill, and asking on the bar whether to keep it
// once Destination Mode ends. A pasted value is never kept as a field's name:
// a field labelled with the very text it received keeps no label.
#include "app/Features/remembered_forms.h"

#include "app/Features/fits_bridge.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/paste_flow_store.h"
#include "core/fits/field_ask.h"
#include "core/item/unicode_text.h"

namespace tavilune::app {

namespace {

// Works in two steps that share filled_: filled() turns a fill's rows into a record and parks it
// there, and left() takes it out and either proposes it or journals why not. While the rows are
// walked, every landed text is collected in folded form, trimmed and lower-cased, so that names
// can be compared with it afterwards. A form that was already recognised, or that the store knows
// unchanged, is never parked.
std::string folded(std::string_view text) {
  return core::lower_case(core::trim_white_space(text), core::IllFormedBytes::Replace);
}

// A checked or sent paste left the row's copy in its field.
bool landed(const DestinationModeCoordinator::Row& row, const core::FillRowState& state) {
  // A paste that is done but whose outcome is NotReached does not count. The check on row.copy
  // also matters to filled(), which dereferences the copy of a landed row.
  const auto* done = std::get_if<core::fill_row_state::Done>(&state);
  return row.copy && done != nullptr && !std::holds_alternative<core::fill_outcome::NotReached>(done->outcome);
}

std::optional<kit::FitShape> shapeAsked(const kit::DestinationFieldFingerprint& print) {
  const core::FieldAsk asks = core::field_asks(
      {.label = print.label(), .placeholder = print.placeholder(), .identifier = print.identifier()});
  switch (asks.shape) {
    case core::Shape::DigitsOnly: return kit::FitShape::digitsOnly;
    case core::Shape::PlainNumber: return kit::FitShape::plainNumber;
    case core::Shape::AsCopied: return std::nullopt;
  }
  return std::nullopt;
}

// Only the whole folded text counts: after pasting "Paris", the label " paris " is dropped but
// "Paris office" stays.
std::optional<std::string> unlessPasted(const std::optional<std::string>& text, const std::set<std::string>& pasted) {
  if (text && pasted.contains(folded(*text))) return std::nullopt;
  return text;
}

kit::FormField cleaned(kit::FormField field, const std::set<std::string>& pasted) {
  const kit::DestinationFieldFingerprint& print = field.fingerprint;
  // The new fingerprint is complete before the assignment overwrites the one that print refers to.
  field.fingerprint = kit::DestinationFieldFingerprint({.role = print.role(),
                                                        .subrole = print.subrole(),
                                                        .identifier = unlessPasted(print.identifier(), pasted),
                                                        .label = unlessPasted(print.label(), pasted),
                                                        .placeholder = unlessPasted(print.placeholder(), pasted),
                                                        .path = print.path()});
  return field;
}

// The form's key among those asked about: its application and its fields' names.
std::string askKey(const kit::RememberedFormRecord& record) {
  // An unnamed field still adds its separator: bundle "notes" with the fields "Name" and an
  // unnamed one gives "notes|Name|".
  std::string key = record.bundleID;
  for (const auto& field : record.fields) key += "|" + field.fingerprint.name().value_or(std::string());
  return key;
}

}  // namespace

void RememberedForms::filled(const FormFilled& form) {
  // Cleared before the checks, so a fill that ended badly also discards what an earlier one
  // taught.
  filled_.reset();
  if (!form.endedWell || current_) return;

  std::set<std::string> pasted;
  std::vector<kit::FormMemory::Row> rows;
  // A row without a matching state is not learned.
  const std::size_t walked = std::min(form.rows.size(), form.states.size());
  for (std::size_t at = 0; at < walked; ++at) {
    const DestinationModeCoordinator::Row& row = form.rows[at];
    kit::FormMemory::Row learned{.field = row.field};
    if (landed(row, form.states[at])) {
      const std::string own = row.was ? *row.was : std::string(row.copy->whole());
      // Both texts are collected when row.was is set, so a name equal to either one is dropped.
      pasted.insert(folded(own));
      pasted.insert(folded(row.copy->whole()));
      const std::vector<kit::FitKind> kinds = FitsBridge::kinds(own);
      if (!kinds.empty()) learned.kind = kinds.front();
      if (row.was) learned.shape = shapeAsked(row.field.fingerprint);
    }
    // Rows that did not land are kept too, without a kind, so the record still covers the fields
    // left to the person.
    rows.push_back(std::move(learned));
  }
  // Cleaning waits until all rows are walked, because a field's label may equal a value that
  // landed in a later row.
  for (kit::FormMemory::Row& row : rows) row.field = cleaned(std::move(row.field), pasted);
  std::vector<kit::FormField> all;
  all.reserve(form.all.size());
  for (const kit::FormField& field : form.all) all.push_back(cleaned(field, pasted));

  std::optional<kit::RememberedFormRecord> record = kit::FormMemory::record(
      form.window.appName, form.window.bundleID, rows, all, std::nullopt, needs_.now());
  if (!record) {
    needs_.journal.record("forms.notAsked", {{"reason", "tooLittle"}, {"fields", static_cast<int64_t>(walked)}});
    return;
  }
  // Recognition uses the fields as they were read, not the cleaned ones, and only this
  // application's forms.
  const kit::FormRecognition known =
      kit::FormMemory::recognize(form.all, form.window.bundleID, needs_.forms.forms(form.window.bundleID));
  if (std::holds_alternative<kit::FormRecognition::Same>(known.value)) return;
  filled_ = Proposal::Remember{.record = std::move(*record)};
  // A changed form is offered as a replacement for the stored record, not as a second one.
  if (const auto* changed = std::get_if<kit::FormRecognition::Changed>(&known.value)) {
    filled_->replaces = changed->record.id;
  }
}

void RememberedForms::left(const std::string& reason) {
  current_.reset();
  remark_.reset();
  if (!filled_) return;
  // Taken out before any decision, so one fill leads to at most one question, whichever way this
  // returns.
  Proposal::Remember learned = std::move(*filled_);
  filled_.reset();
  const std::string key = askKey(learned.record);
  if (proposalsOff()) {
    needs_.journal.record("forms.notAsked", {{"reason", "proposalsOff"}});
    return;
  }
  // The reason is tested first, so a form refused for its reason is not marked as asked and may
  // still be asked about after a later fill.
  if (asksAfter(reason) && asked_.insert(key).second) {
    needs_.journal.record("forms.ask",
                          {{"fields", static_cast<int64_t>(learned.record.fields.size())},
                           {"filled", static_cast<int64_t>(learned.record.filled().size())},
                           {"after", reason}});
    propose(std::move(learned), kit::FormMemory::ProposalKind::remember,
            {kit::FormsSay::Remember{.flowOn = needs_.store.isOn()}});
    return;
  }
  // The journal gets askedBefore when the reason would have allowed a question, else the reason
  // itself, such as "undone".
  needs_.journal.record("forms.notAsked", {{"reason", asksAfter(reason) ? std::string("askedBefore") : reason}});
}

}  // namespace tavilune::app
