// Copy All as One Row, the proposal after a copy, and keeping a copy as items.
#include "app/Features/flow_offers.h"

#include "base/check.h"
#include "base/overloaded.h"
#include "kit/Interface/keep_answer.h"
#include "kit/Interface/proposal_words.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {

FlowOffers::FlowOffers(FlowServices& services, FlowModel& flow, Hooks hooks)
    : services_(services), flow_(flow), hooks_(std::move(hooks)) {
  // proposeWhatItReadsAs calls this hook without testing it, and an empty std::function cannot be
  // called, so a missing one is caught at construction.
  TAVILUNE_CHECK(hooks_.makesProposals);
}

PasteFlowStore& FlowOffers::store() const { return services_.store; }

// Journals before it looks at the message, so a refusal without words still leaves its reason in
// the journal while the bar stays silent.
void FlowOffers::refuse(std::string_view kind, std::string_view title, std::string_view reason,
                        std::optional<std::string> message) {
  services_.journal.record(kind, {{"reason", reason}});
  if (!message) return;
  services_.bar.say(kit::NotifNotice{.title = std::string(title), .message = std::move(*message)},
                     static_cast<int64_t>(services_.store.statusView().pending),
                     services_.settingsStore.settings().maxItems);
}

void FlowOffers::copyAllAsOneRow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // A run or a batch holds the Flow: not a word.
  if (runGoesOn(services_) || flow_.state().value().batch) return;
  // Each refusal below shares one journal event and one title; only the reason and the message
  // differ.
  auto refused = [this](std::string_view reason, std::string_view message) {
    refuse("row.refused", kit::ShapeWords::notCopied, reason, std::string(message));
  };
  const core::ShapedKind shaped = store().copyAllAsOneRow();
  const auto* ready = std::get_if<core::shaped_kind::Ready>(&shaped);
  if (std::holds_alternative<core::shaped_kind::NothingWaits>(shaped)) {
    return refused("nothingWaits", kit::ShapeWords::nothingWaits);
  }
  // Whatever is neither Ready nor NothingWaits ends here, so a kind added to ShapedKind would also
  // be reported as notText.
  if (!ready) return refused("notText", kit::ShapeWords::rowNotText);

  // The clipboard is written before the store hears of the row, so a failed write leaves through
  // refused with no observeCopy, rememberClipboard or HUD update.
  const kit::PasteTransaction::Written written =
      services_.writer.writeText(ready->text, services_.monitor);
  namespace w = kit::PasteTransaction::written;
  // Empty means written; otherwise the pair holds the journal's reason and the words for the
  // person. There is no catch-all handler, so a new alternative in the variant fails to compile
  // here instead of passing as a success.
  const std::optional<std::pair<std::string_view, std::string_view>> notWritten = std::visit(
      base::overloaded{
          [](const w::Written&) -> std::optional<std::pair<std::string_view, std::string_view>> {
            return std::nullopt;
          },
          [](const w::Refused&) {
            return std::optional(std::pair{std::string_view("notWritten"),
                                           kit::ShapeWords::clipboardChanged});
          },
          [](const w::Busy&) {
            return std::optional(
                std::pair{std::string_view("busy"), kit::ShapeWords::stillBeingRead});
          },
          [](const w::Overtaken&) {
            // Says the same to the person as Refused, but keeps its own reason in the journal.
            return std::optional(std::pair{std::string_view("overtaken"),
                                           kit::ShapeWords::clipboardChanged});
          }},
      written.value);
  if (notWritten) return refused(notWritten->first, notWritten->second);

  const int64_t copies = static_cast<int64_t>(ready->ids.size());
  const FlowModel::Reading row = {
      {std::string(core::kUtf8PlainText),
       std::vector<uint8_t>(ready->text.begin(), ready->text.end())}};
  // Read once before the store is told of the row, so that the choice of branch and the bar's
  // words rest on the same state.
  const bool flowOn = store().isOn();
  // Only ⌘V in the commandV tier can paste the row once and then go on with
  // the Flow; otherwise the row is the clipboard that comes back at Flow off.
  const bool once =
      flowOn && services_.environment.state().value().tier == kit::Tier::commandV;
  // With the Flow off neither branch runs: the row is simply on the clipboard, and the store is
  // not told of it.
  if (once) {
    services_.store.observeCopy(row, true, std::nullopt);
  } else if (flowOn) {
    services_.store.rememberClipboard(row);
  }
  services_.journal.record("row.copied", {{"copies", copies},
                                           {"items", ready->items},
                                           {"bytes", ready->text.size()},
                                           {"flow", store().isOn()},
                                           {"once", once}});
  // The waiting copies stay as they are, so of followUp's steps only clearing the notice and
  // updating the HUD are done here, with the bar's words in between.
  services_.feedback.setShown(Notice::Slot::command, std::nullopt);
  if (flowOn) {
    services_.bar.copyNotKept(kit::NotKept::oneRow(copies));
  } else {
    // The count is of the copies in the row, which still wait: two copies give "Your 2 copies
    // still wait."
    services_.bar.say(
        kit::NotifNotice{.title = std::string(kit::ShapeWords::copied),
                         .message = kit::ShapeWords::copiedReason(copies, false)},
        static_cast<int64_t>(services_.store.statusView().pending),
        services_.settingsStore.settings().maxItems);
  }
  flow_.updateHUD(services_.settingsStore.settings().copyFeedbackEnabled);
}

void FlowOffers::proposeWhatItReadsAs(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!store().isOn() || runGoesOn(services_)) return;
  const core::CopyReadingKind reading = store().copyReading(id);
  // A copy that reads as one thing leaves no trace in the journal. Only Items and Records get past
  // this line, which is why the entry below may call whatever is not Items "records".
  if (std::holds_alternative<core::copy_reading::One>(reading)) return;
  // Asked only after the reading, so the journal can tell what would have been offered.
  if (!hooks_.makesProposals()) {
    const auto* items = std::get_if<core::copy_reading::Items>(&reading);
    services_.journal.record(
        "proposal.off",
        {{"reads", items ? kit::ItemsProposal::rawValue(kit::ItemsProposal::kindOf(items->kind)) : "records"}});
    return;
  }
  // One has returned above, yet std::visit needs a handler for each alternative to compile.
  std::visit(base::overloaded{
                 [](const core::copy_reading::One&) {},
                 [&](const core::copy_reading::Items& items) {
                   const kit::ItemsProposal proposal{.id = id,
                                                     .kind = kit::ItemsProposal::kindOf(items.kind),
                                                     .items = items.items,
                                                     .blank = items.blank};
                   if (auto offer = itemsOffer(proposal)) services_.bar.offer(*offer);
                 },
                 [&](const core::copy_reading::Records&) {
                   // recordsOffer asks the store again for the table itself and can still answer
                   // none; then nothing is offered.
                   if (auto offer = recordsOffer(id)) services_.bar.offer(*offer);
                 }},
             reading);
}

// Journals and wraps the proposal as given. Unlike recordsOffer it looks neither at the store nor
// at a run, so the caller checks those first, as proposeWhatItReadsAs does.
std::optional<kit::ItemsOffer> FlowOffers::itemsOffer(const kit::ItemsProposal& proposal) {
  services_.journal.record("items.offer", {{"kind", kit::ItemsProposal::rawValue(proposal.kind)},
                                            {"items", proposal.items},
                                            {"blank", proposal.blank}});
  return kit::ItemsOffer{proposal};
}

bool FlowOffers::keepAsItems(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Held by a run, the call returns false with no journal entry and no words; a refusal by the
  // engine gets both chances through keepAnswered.
  if (runGoesOn(services_)) return false;
  const core::ItemsKeepKind answer = store().keepAsItems(id);
  return keepAnswered(kit::KeepAnswer::ofItems(answer));
}

bool FlowOffers::keepAnswered(const kit::KeepAnswer::Meaning& meaning) {
  return std::visit(base::overloaded{
                        [&](const kit::KeepAnswer::Kept& kept) {
                          services_.journal.record(kept.event, kept.fields);
                          // The engine has changed the Flow by the time it answers, so all four
                          // default steps run, and the remark comes after the HUD update.
                          followUp(services_, flow_);
                          if (kept.words) services_.bar.said(*kept.words);
                          return true;
                        },
                        [&](const kit::KeepAnswer::Refused& refused) {
                          refuse(refused.event, refused.title, refused.reason, refused.words);
                          return false;
                        }},
                    meaning);
}

}  // namespace tavilune::app
