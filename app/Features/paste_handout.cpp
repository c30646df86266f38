// The next paste every way of pasting asks for, how the pasteboard writer is
// to write it, and what follows once the engine committed it.
#include "app/Features/paste_handout.h"

#include <algorithm>
#include <utility>

#include "app/Features/flow_follow_up.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/item/representation.h"
#include "kit/Paste/paste_target.h"

namespace tavilune::app {
namespace {

// The same representations, compared by their shared buffers: a payload the
// engine left as copied holds the very buffers of the copy, and nothing on
// the paste path reads the bytes themselves.
bool sameBuffers(const std::vector<core::RepresentationData>& a,
                 const std::vector<core::RepresentationData>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.type_identifier == y.type_identifier && x.data.shared() == y.data.shared();
  });
}

}  // namespace

PasteHandout::PasteHandout(FlowServices& services, FlowModel& flow, AfterPasteBooks& books,
                           Hooks hooks)
    : services_(services), flow_(flow), books_(books), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.announcedPasted && hooks_.changed);
}

int64_t PasteHandout::pending() const {
  return static_cast<int64_t>(services_.store.statusView().pending);
}

void PasteHandout::setPastedAhead(std::optional<PastedAhead> ahead) {
  pastedAhead_ = std::move(ahead);
  hooks_.changed();
}

PasteFlowStore::NextPaste PasteHandout::nextPaste() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto front = services_.probe.frontBundleID();
  const bool finderInFront = front && *front == kit::PasteTargetRule::finder;
  const bool filesOnly =
      finderInFront &&
      kit::PasteTargetRule::takesFilesOnly(services_.probe.frontBundleID(), services_.probe.focusedRole);

  PasteFlowStore::NextPaste next = services_.store.prepareNextPaste(filesOnly);
  std::visit(base::overloaded{
                 [](const PasteFlowStore::Nothing&) {},
                 [this](const PasteFlowStore::WouldMakeAFile&) {
                   services_.journal.record("paste.finder",
                                             {{"choice", "refused"}, {"pending", pending()}});
                   services_.feedback.present(Notice::finderWouldMakeAFile);
                 },
                 [&](const PasteFlowStore::PreparedPaste& prepared) {
                   if (prepared.textLeftWaiting) {
                     setPastedAhead(PastedAhead{prepared.entry.id, *prepared.textLeftWaiting});
                     services_.journal.record(
                         "paste.finder",
                         {{"choice", "file"}, {"textWaiting", *prepared.textLeftWaiting}});
                   } else if (finderInFront) {
                     services_.journal.record("paste.finder",
                                               {{"choice", "normal"}, {"textInput", !filesOnly}});
                   }
                 },
             },
             next);

  PasteFlowStore::NextPaste result = books_.withoutSeparatorBeforeATab(std::move(next));
  if (auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&result)) {
    prepared->form = form(*prepared, filesOnly);
  }
  return result;
}

PasteForm PasteHandout::form(const PasteFlowStore::PreparedPaste& paste, bool filesOnly) const {
  const bool holdsFiles =
      std::any_of(paste.payload.begin(), paste.payload.end(),
                  [](const auto& rep) { return rep.type_identifier == core::kFileUrl; });
  PasteForm result{.asCopiedAt = std::nullopt, .filesOnly = filesOnly && holdsFiles};
  const std::optional<kit::AsItIs::LastCopy>& lastCopyKept = flow_.state().value().lastCopyKept;
  if (!lastCopyKept || lastCopyKept->entryID != paste.entry.id) return result;
  const PasteFlowStore& store = services_.store;
  const auto stored = store.representationsOf(paste.entry.id);
  if (stored.empty() || !sameBuffers(stored, paste.payload)) return result;
  if (services_.store.plainText() || services_.store.joinLines()) return result;
  const auto records = store.records().records;
  if (std::any_of(records.begin(), records.end(),
                  [&paste](const auto& record) { return record.id == paste.entry.id; })) {
    return result;
  }
  result.asCopiedAt = lastCopyKept->change;
  return result;
}

void PasteHandout::handlePasteOutcome(const core::FlowOutcomeKind& outcome) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (const auto* pasted = std::get_if<core::flow_outcome::Pasted>(&outcome)) {
    services_.feedback.setShown(Notice::Slot::command, std::nullopt);
    hooks_.announcedPasted(pasted->entry.id);
    const std::optional<PastedAhead> ahead = pastedAhead_;
    setPastedAhead(std::nullopt);
    if (ahead) {
      if (ahead->id == pasted->entry.id) services_.bar.pastedAhead(pasted->entry, ahead->textWaiting);
    }
    if (pasted->completes) services_.bar.allPasted();
    services_.session.saveSoon();
    journalRecord(pasted->entry.id);
  }
  services_.destinations.prune();
}

void PasteHandout::journalRecord(const std::string& pasted) {
  const core::RecordsView view = services_.store.records();
  if (view.total == 0) return;
  const auto record = std::find_if(view.records.begin(), view.records.end(),
                                   [&pasted](const auto& r) { return r.id == pasted; });
  if (record != view.records.end()) {
    if (record->state == core::RecordStateKind::Done) {
      services_.journal.record("records.row",
                                {{"row", record->row}, {"of", record->of}, {"fields", record->fields}});
    } else {
      services_.journal.record("records.field", {{"row", record->row},
                                                  {"of", record->of},
                                                  {"field", record->next},
                                                  {"fields", record->fields}});
    }
  }
  if (view.waiting == 0) {
    services_.journal.record(
        "records.over", {{"sent", view.sent}, {"skipped", view.skipped}, {"toRedo", view.to_redo}});
  }
}

bool PasteHandout::endFlowAfterLastPaste() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const PasteFlowStore& store = services_.store;
  if (!store.isOn() || !store.isFinished() || runGoesOn(services_) ||
      flow_.state().value().batch || services_.settingsStore.keepFlowOnAfterLastPaste()) {
    return false;
  }
  services_.journal.record("flow.ended",
                            {{"total", static_cast<int64_t>(services_.store.statusView().flow_total)}});
  flow_.setFlowMode(false);
  return true;
}

}  // namespace tavilune::app
