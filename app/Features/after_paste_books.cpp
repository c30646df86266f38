// What Tab after paste needs of the Flow: whether the front application gets
// a Tab after a paste, and the facts of each paste that left.
#include "app/Features/after_paste_books.h"

#include <algorithm>
#include <utility>

#include "app/Features/flow_follow_up.h"
#include "app/Services/destination_executor.h"
#include "app/Services/then_tab_model.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "core/item/representation.h"

namespace tavilune::app {
namespace {

// Decides before a paste whether a Tab will follow it, and afterwards gathers the facts by which
// Tab after paste judges it. First withoutSeparatorBeforeATab strips the separator from a prepared
// payload if wearsThenTab agrees; then pasteLeft, reading the store as the paste left it, places
// the copy in its row of fields and passes everything to the model behind the thenTab hook. The
// state kept between pastes is the id of the copy whose row is under way.
bool holds(const std::vector<core::RepresentationData>& payload, std::string_view type) {
  return std::any_of(payload.begin(), payload.end(),
                     [type](const auto& rep) { return rep.type_identifier == type; });
}

// Characters as the person counts them: code points of the UTF-8 text.
int64_t characters(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character, so they are skipped: "é" followed by a tab is
  // three bytes, C3 A9 09, and counts as 2.
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; });
}

}  // namespace

AfterPasteBooks::AfterPasteBooks(FlowServices& services, const FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.thenTab && hooks_.changed);
}

bool AfterPasteBooks::thenTabIsOn(const std::optional<std::string>& front) const {
  return hooks_.thenTab().isOn(front);
}

bool AfterPasteBooks::wearsThenTab() const {
  if (!services_.store.isOn()) return false;
  // In this tier pasteLeft reports canSendKeys as false too, so no separator may be dropped in
  // favour of a Tab here.
  if (services_.environment.state().value().tier == kit::Tier::copyNext) return false;
  const auto front = services_.probe.frontBundleID();
  if (!thenTabIsOn(front)) return false;
  if (front && *front == kit::ThenTab::finder) return false;
  if (kit::ThenTab::keepsTab(front)) return false;
  return front != services_.workspace.ownBundleID();
}

PasteFlowStore::NextPaste AfterPasteBooks::withoutSeparatorBeforeATab(PasteFlowStore::NextPaste next) {
  // Points into `next`, so the changes below travel with the value returned; the other
  // alternatives of the variant pass through untouched.
  auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  if (!prepared || !wearsThenTab()) return next;
  const auto separator = services_.store.separator(prepared->entry);
  if (!separator) return next;
  prepared->payload = DestinationExecutor::withoutSeparator(std::move(prepared->payload), separator);
  prepared->form = PasteForm{};
  services_.journal.record("tab.noSeparator", {{"length", characters(*separator)}});
  return next;
}

void AfterPasteBooks::setRowInProgress(std::optional<std::string> entryID) {
  // The hook runs on every call, even when the id stays the same.
  tabRowInProgress_ = std::move(entryID);
  hooks_.changed();
}

kit::ThenTab::Record AfterPasteBooks::recordPosition(const std::string& entryID) {
  const auto records = services_.store.records().records;
  const auto found = std::find_if(records.begin(), records.end(),
                                  [&entryID](const auto& record) { return record.id == entryID; });
  if (found != records.end()) {
    // With three fields, `next` at 1 or 2 is between fields; 0 or 3 means that the row is
    // finished.
    if (found->next == 0 || found->next >= found->fields) {
      setRowInProgress(std::nullopt);
      return kit::ThenTab::Record::endOfRow;
    }
    setRowInProgress(entryID);
    return kit::ThenTab::Record::between;
  }
  // The record left the Flow with its last field.
  const bool rowEnded = tabRowInProgress_ == entryID;
  setRowInProgress(std::nullopt);
  return rowEnded ? kit::ThenTab::Record::endOfRow : kit::ThenTab::Record::none;
}

void AfterPasteBooks::pasteLeft(const PasteFlowStore::PreparedPaste& paste,
                                const std::optional<core::FlowOutcomeKind>& outcome, bool left) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto front = services_.probe.frontBundleID();
  if (!thenTabIsOn(front)) {
    // With the switch off the row is forgotten, so a later paste cannot end a row begun before.
    setRowInProgress(std::nullopt);
    return;
  }
  const auto* pasted = outcome ? std::get_if<core::flow_outcome::Pasted>(&*outcome) : nullptr;
  const bool completes = pasted && pasted->completes;
  const kit::ThenTab::Record record = recordPosition(paste.entry.id);
  const auto frontApp = services_.probe.frontmostApplication();
  // A completing paste counts as flowOn even if the store already reads as off. Text that comes
  // with a file URL is not counted as text, and `left` needs an outcome besides the caller's word.
  hooks_.thenTab().pasteLeft(
      kit::ThenTab::Paste{
          .isOn = true,
          .flowOn = services_.store.isOn() || completes,
          .canSendKeys = services_.environment.state().value().tier != kit::Tier::copyNext &&
                         services_.probe.isAccessibilityGranted(),
          .isText =
              holds(paste.payload, core::kUtf8PlainText) && !holds(paste.payload, core::kFileUrl),
          .endsTheFlow = completes || services_.store.statusView().pending == 0,
          .record = record,
          .frontBundleID = front,
          .ownBundleID = services_.workspace.ownBundleID(),
          .inARun = runGoesOn(services_) || flow_.state().value().batch.has_value(),
          .left = left && outcome.has_value(),
      },
      frontApp ? frontApp->name : std::nullopt);
}

}  // namespace tavilune::app
