// Records: the offer to keep a table as records, keeping it, Redo and Skip
// This Record, and the board of the run.
#include "app/Features/flow_offers.h"

#include "base/check.h"
#include "base/overloaded.h"
#include "kit/Interface/keep_answer.h"
#include "kit/Interface/record_words.h"

namespace tavilune::app {
namespace {

// Has no default case, so a compiler that warns about switches can name an engine state that was
// added without its counterpart here.
kit::RecordState stateOf(core::RecordStateKind state) {
  switch (state) {
    case core::RecordStateKind::Waiting:
      return kit::RecordState::waiting;
    case core::RecordStateKind::Current:
      return kit::RecordState::current;
    case core::RecordStateKind::Done:
      return kit::RecordState::done;
    case core::RecordStateKind::Skipped:
      return kit::RecordState::skipped;
    case core::RecordStateKind::ToRedo:
      return kit::RecordState::toRedo;
  }
  // Reached only by a value outside the cases above; the record then shows as waiting.
  return kit::RecordState::waiting;
}

}  // namespace

// Gives none when the Flow is off, a run holds it or the copy is no table, and journals only an
// offer really made. It does not ask makesProposals: that choice is applied in
// proposeWhatItReadsAs alone.
std::optional<kit::RecordsOffer> FlowOffers::recordsOffer(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!store().isOn() || runGoesOn(services_)) return std::nullopt;
  const std::optional<core::TableProposal> table = store().recordsProposal(id);
  if (!table) return std::nullopt;
  // Records and lines can differ: "Name, Mail" above two people gives 3 lines but 2 records, since
  // the row of names is no record.
  const kit::RecordsProposal proposal{.id = id,
                                      .records = table->records,
                                      .fields = table->fields,
                                      .names = table->names,
                                      .labelled = table->labelled,
                                      .lines = table->lines,
                                      .blank = table->blank};
  // The journal gets counts and flags; of the names it learns only whether there are some, not
  // their text.
  services_.journal.record("records.offer", {{"rows", proposal.records},
                                              {"fields", proposal.fields},
                                              {"named", !proposal.names.empty()},
                                              {"labelled", proposal.labelled}});
  return kit::RecordsOffer{proposal};
}

bool FlowOffers::keepAsRecords(const std::string& id, bool firstRowNames) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return false;
  const core::RecordsKeepKind answer = store().keepAsRecords(id, firstRowNames);
  return keepAnswered(kit::KeepAnswer::ofRecords(answer));
}

// Searches the engine's records for the id. An id without a record gives 0 of 0, which callers
// pass on to the journal as it is.
FlowOffers::Row FlowOffers::row(const std::string& id) const {
  for (const core::RecordView& record : store().records().records) {
    if (record.id == id) return {record.row, record.of};
  }
  return {};
}

void FlowOffers::redoRecord(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return;
  // Read before the store acts, so the journal tells the place the record had when the command
  // came. An unknown id is journalled as row 0 of 0 with redone false.
  const Row before = row(id);
  const bool redone = store().redoRecord(id);
  services_.journal.record("records.redo",
                            {{"row", before.row}, {"of", before.of}, {"redone", redone}});
  // A redo the engine turned down ends in the journal: no words, no save and no change of the
  // Flow's mode.
  if (!redone) return;
  followUp(services_, flow_);
  // The record waits again to be pasted, so the Flow is meant to run.
  if (!store().isOn()) flow_.setFlowMode(true);
}

void FlowOffers::skipRecord(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn(services_)) return;
  const Row before = row(id);
  const bool skipped = store().skipRecord(id);
  services_.journal.record("records.skip",
                            {{"row", before.row}, {"of", before.of}, {"skipped", skipped}});
  // Unlike a redo, a skip leaves no more to paste than before, so a Flow that is off stays off.
  if (skipped) followUp(services_, flow_);
}

kit::RecordsBoard FlowOffers::recordsBoard() const {
  const core::RecordsView view = store().records();
  // An empty list alone does not mean that there is no run, since records that left the Flow still
  // count in the total. Only when both are empty is the board blank.
  if (view.records.empty() && view.total == 0) return kit::RecordsBoard{};
  kit::RecordsBoard board{.total = view.total,
                          .waiting = view.waiting,
                          .sent = view.sent,
                          .skipped = view.skipped,
                          .toRedo = view.to_redo};
  for (const core::RecordView& record : view.records) {
    board.records.push_back(kit::RecordFace{.id = record.id,
                                            .row = record.row,
                                            .of = record.of,
                                            .fieldCount = record.fields,
                                            .next = record.next,
                                            .state = stateOf(record.state),
                                            .title = record.title,
                                            .summary = record.summary});
  }
  // These are the fields in the view's current list, in its order, such as Name with "Ann" and
  // then Mail with "ann@x".
  for (const core::RecordFieldView& field : view.current) {
    board.current.push_back(kit::RecordField{.name = field.name, .value = field.value});
  }
  return board;
}

}  // namespace tavilune::app
