// A Fill Forward run's pastes through the one paste delivery: one copy into
// the focused field, the copy made the Flow's next first and put back when
// the paste does not go out; or every copy as one block into a spreadsheet,
// consumed together only once the paste went out.
#include <algorithm>
#include <utility>

#include "app/Features/fill_forward_model.h"
#include "app/Services/destination_executor.h"
#include "core/engine/incoming_conversions.h"
#include "core/item/representation.h"
#include "core/item/text_decoding.h"
#include "kit/Interface/forward_guard.h"
#include "platform/completion.h"

namespace tavilune::app {

struct FillForwardModel::Hand {
  std::optional<PasteFlowStore::PreparedPaste> prepared;
  std::optional<core::FlowOutcomeKind> committed;
  // The Flow handed out, or no longer holds, the copy the run meant.
  bool wrongCopy = false;
  std::optional<kit::ForwardStop> stop;
};

namespace {

// Why a paste that did not go out stopped the run; `target` when the
// target check recorded no cause.
kit::ForwardStop notSentCause(const PasteDelivering::Outcome& outcome, bool wrongCopy,
                              std::optional<kit::ForwardStop> recorded, kit::ForwardStop target) {
  if (wrongCopy) return kit::ForwardStop::flowChanged;
  const auto* notSent = std::get_if<kit::PasteTransaction::NotSent>(&outcome.value);
  if (notSent == nullptr) return kit::ForwardStop::pasteNotSent;
  using Stage = kit::PasteTransaction::Stage;
  switch (notSent->stage.value) {
    case Stage::overwritten: return kit::ForwardStop::clipboardChanged;
    case Stage::busy: return kit::ForwardStop::copyBeingRead;
    case Stage::target: return recorded.value_or(target);
    case Stage::write:
    case Stage::post: return kit::ForwardStop::pasteNotSent;
  }
  return kit::ForwardStop::pasteNotSent;
}

}  // namespace

std::optional<std::string> FillForwardModel::plainText(const std::vector<core::RepresentationData>& representations) {
  const auto plain = std::find_if(representations.begin(), representations.end(), [](const auto& rep) {
    return rep.type_identifier == core::kUtf8PlainText;
  });
  if (plain == representations.end()) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(plain->data.data()), plain->data.size());
  text += plain->appended;
  if (!core::is_valid_utf8(text)) return std::nullopt;
  return text;
}

platform::Task<PasteDelivering::Outcome> FillForwardModel::deliver(
    std::string via, std::function<bool()> ready, std::function<PasteDelivering::Payload()> payload,
    std::function<void()> didSend) {
  std::function<void(std::function<void(PasteDelivering::Outcome)>)> start =
      [this, via = std::move(via), ready = std::move(ready), payload = std::move(payload),
       didSend = std::move(didSend)](std::function<void(PasteDelivering::Outcome)> done) mutable {
        needs_.services.delivery.deliver(std::move(via), std::move(ready), std::move(payload), std::move(didSend),
                                         std::move(done));
      };
  platform::Completion<PasteDelivering::Outcome> delivered =
      platform::completion<PasteDelivering::Outcome>(std::move(start));
  const PasteDelivering::Outcome outcome = co_await std::move(delivered);
  co_return outcome;
}

PasteDelivering::Payload FillForwardModel::fieldPayload(Hand& hand, const std::string& id) {
  PasteFlowStore& store = needs_.services.store;
  PasteFlowStore::NextPaste next = connected().flow.nextPaste();
  auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  if (!prepared) return std::nullopt;
  if (prepared->entry.id != id) {
    store.releasePaste(prepared->tx);
    hand.wrongCopy = true;
    return std::nullopt;
  }
  hand.prepared = *prepared;
  // The field gets the copy alone, without the Flow's separator.
  return DestinationExecutor::withoutSeparator(core::to_representations(prepared->payload),
                                               store.separator(prepared->entry));
}

platform::Task<std::optional<kit::ForwardStop>> FillForwardModel::paste(std::string id, kit::ForwardSpot start) {
  PasteFlowStore& store = needs_.services.store;
  std::optional<uint64_t> movedFrom;
  std::vector<core::EntryView> w = waiting();
  if (w.empty() || w.front().id != id) {
    const auto view = std::find_if(store.views().begin(), store.views().end(),
                                   [&id](const core::EntryView& v) { return v.id == id; });
    if (view != store.views().end()) movedFrom = view->position;
    store.setAsNext(id);
    w = waiting();
  }
  if (w.empty() || w.front().id != id) co_return kit::ForwardStop::flowChanged;

  auto hand = std::make_shared<Hand>();
  platform::Task<PasteDelivering::Outcome> delivering = deliver(
      "fillForward", callbacks_.bindOr(false, [this, hand, start] {
        hand->stop = reasonToStop(start);
        return !hand->stop.has_value();
      }),
      callbacks_.bindOr(PasteDelivering::Payload(), [this, hand, id] { return fieldPayload(*hand, id); }),
      callbacks_.bind([this, hand] {
        needs_.person.noteOwnPaste();
        if (hand->prepared) hand->committed = needs_.services.store.commitPaste(hand->prepared->tx);
        needs_.services.store.refresh();
      }));
  const PasteDelivering::Outcome outcome = co_await std::move(delivering);
  if (outcome.wasSent()) {
    if (hand->committed) connected().flow.handlePasteOutcome(*hand->committed);
    co_return std::nullopt;
  }
  if (hand->prepared && !hand->committed) store.releasePaste(hand->prepared->tx);
  if (movedFrom) {
    store.reorder(id, *movedFrom);
    store.refresh();
  }
  co_return notSentCause(outcome, hand->wrongCopy, hand->stop, kit::ForwardStop::notAField);
}

platform::Task<FillForwardModel::End> FillForwardModel::onePaste(kit::ForwardChooser chooser,
                                                                 std::vector<std::string> ids,
                                                                 std::optional<std::string> front) {
  FlowServices& services = needs_.services;
  const std::optional<kit::ForwardSpot> start = needs_.spotter.spot();
  std::vector<std::string> texts;
  texts.reserve(ids.size());
  for (const std::string& id : ids) {
    const std::vector<core::RepresentationData> payload = services.store.payloadOf(id);
    if (payload.empty()) co_return End{.done = 0, .stop = kit::ForwardStop::flowChanged};
    std::optional<std::string> text = plainText(payload);
    if (!text) co_return End{.done = 0, .stop = kit::ForwardStop::flowChanged};
    texts.push_back(std::move(*text));
  }
  auto block = std::make_shared<const std::string>(kit::ForwardSheet::text(texts, chooser.columns()));
  texts.clear();

  auto hand = std::make_shared<Hand>();
  auto ready = [this, hand, start, front] {
    const auto stopWith = [&](kit::ForwardStop cause) {
      hand->stop = cause;
      return false;
    };
    if (personTookOver()) return stopWith(kit::ForwardStop::person);
    if (!needs_.services.probe.isAccessibilityGranted()) return stopWith(kit::ForwardStop::permission);
    if (!needs_.services.store.isOn()) return stopWith(kit::ForwardStop::flowOff);
    // The application the chooser was made for, not the one in front at the paste.
    if (needs_.services.probe.frontBundleID() != front) return stopWith(kit::ForwardStop::frontChanged);
    hand->stop = kit::ForwardGuard::sheet(needs_.spotter.spot(), start);
    return !hand->stop.has_value();
  };
  auto payload = [this, hand, ids, block]() -> PasteDelivering::Payload {
    const std::vector<core::EntryView> w = waiting();
    for (const std::string& id : ids) {
      const bool waits = std::any_of(w.begin(), w.end(), [&id](const core::EntryView& v) { return v.id == id; });
      if (!waits) {
        hand->wrongCopy = true;
        return std::nullopt;
      }
    }
    return std::vector<core::Representation>{core::Representation::plain_text(*block)};
  };
  auto didSend = [this, ids] {
    needs_.person.noteOwnPaste();
    needs_.services.store.consumeSelected(ids);
    needs_.services.store.refresh();
  };
  platform::Task<PasteDelivering::Outcome> delivering =
      deliver("fillForward.sheet", callbacks_.bindOr(false, std::move(ready)),
              callbacks_.bindOr(PasteDelivering::Payload(), std::move(payload)), callbacks_.bind(std::move(didSend)));
  const PasteDelivering::Outcome outcome = co_await std::move(delivering);
  if (outcome.wasSent()) {
    services.destinations.prune();
    services.session.saveSoon();
    connected().flow.updateHUD(services.settingsStore.settings().copyFeedbackEnabled);
    co_return End{.done = static_cast<int64_t>(ids.size()), .stop = std::nullopt};
  }
  co_return End{.done = 0, .stop = notSentCause(outcome, hand->wrongCopy, hand->stop, kit::ForwardStop::frontChanged)};
}

}  // namespace tavilune::app
