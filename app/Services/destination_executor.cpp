// The fill of one field. The paste path's target check is answered from a
// look at the keyboard taken off the main thread just before the paste is
// handed over, so the transactor never waits for the other application.
#include "app/Services/destination_executor.h"

#include <algorithm>

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"
#include "core/item/text_decoding.h"
#include "core/records/delimited.h"
#include "platform/completion.h"

namespace tavilune::app {

using core::FillMissWhy;
using core::FillSentWhy;
namespace outcome = core::fill_outcome;
using Way = kit::FieldKeyboard::Way;

// One paste while the paste path runs its callbacks.
struct DestinationExecutor::Hand {
  // Set once the right copy is prepared. From then on its transaction must be committed or
  // released, by sent after a paste or by fill when the paste did not go.
  std::optional<PasteFlowStore::PreparedPaste> prepared;
  // Stays empty when the row keeps its copy, which is how fill knows that nothing was consumed.
  std::optional<core::FlowOutcomeKind> committed;
  bool wrongCopy = false;
  // The text the field is expected to hold; empty when the payload has no valid UTF-8 plain text,
  // and fill then compares with its own text argument.
  std::optional<std::string> sent;
  std::optional<Way> focus;
};

// Both functions in needs must be set. The three public callbacks get their defaults here and can
// be replaced afterwards, so fillPayload and fill call them through the members and not the store
// directly.
DestinationExecutor::DestinationExecutor(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK(needs_.sleep && needs_.deleteKey);
  nextPaste = callbacks_.bindOr(PasteFlowStore::NextPaste(PasteFlowStore::Nothing{}),
                                [this] { return needs_.store.prepareNextPaste(false); });
  pasted = [](const core::FlowOutcomeKind&) {};
  separatorAfter = callbacks_.bind(
      [this](const core::FlowEntry& entry) { return needs_.store.separator(entry); });
}

std::string DestinationExecutor::normalised(std::string_view text) {
  return core::records::normalized(text);
}

std::string_view DestinationExecutor::focusWord(std::optional<Way> way) {
  if (!way) return "unasked";
  return kit::FieldKeyboard::wayNames.name(*way);
}

namespace {

// One way for both forms a payload takes, the paste path's and the engine's.
// The separator travels only as the text's appended piece: a paste that
// skips it (the Flow's last copy) appends nothing, and a copy whose own text
// ends like the separator keeps it.
template <class Rep>
std::vector<Rep> takenOff(std::vector<Rep> payload, const std::optional<std::string>& separator) {
  // Nothing is removed unless the appended piece equals the separator exactly. Text "A" with ", "
  // appended becomes "A"; text "Ada, " with nothing appended stays whole.
  if (!separator || separator->empty()) return payload;
  auto plain = std::find_if(payload.begin(), payload.end(),
                            [](const Rep& rep) { return rep.type_identifier == core::kUtf8PlainText; });
  if (plain != payload.end() && plain->appended == *separator) plain->appended.clear();
  return payload;
}

}  // namespace

std::vector<core::Representation> DestinationExecutor::withoutSeparator(
    std::vector<core::Representation> payload, const std::optional<std::string>& separator) {
  return takenOff(std::move(payload), separator);
}

std::vector<core::RepresentationData> DestinationExecutor::withoutSeparator(
    std::vector<core::RepresentationData> payload, const std::optional<std::string>& separator) {
  return takenOff(std::move(payload), separator);
}

// The waiting copy with the lowest position, passing over consumed and skipped ones. With nothing
// waiting the result is empty, which compares unequal to any id, so fill takes it as the copy
// being gone.
std::optional<std::string> DestinationExecutor::nextCopyID() const {
  const core::EntryView* first = nullptr;
  for (const core::EntryView& view : needs_.store.views()) {
    if (view.consumed || view.skipped) continue;
    if (!first || view.position < first->position) first = &view;
  }
  if (!first) return std::nullopt;
  return first->id;
}

// Looks at consumed and skipped copies too. fill asks before it moves a copy, so that a paste that
// fails can put the copy back at this position.
std::optional<uint64_t> DestinationExecutor::positionOf(const std::string& copyID) const {
  for (const core::EntryView& view : needs_.store.views()) {
    if (view.id == copyID) return view.position;
  }
  return std::nullopt;
}

// Each try looks, asks for the focus and looks again, so a field that already has the focus is
// never asked. Between tries it sleeps, but not after the last one: five tries with 40 ms waits
// sleep 160 ms at most.
platform::Task<bool> DestinationExecutor::putCursor(std::string fieldID, std::optional<kit::FieldKeyboard> known) {
  kit::FormReading& reader = needs_.reader;
  const auto reaches = [&]() -> platform::Task<bool> {
    platform::Task<bool> asking = reader.awaitHasFocus(fieldID);
    const bool focused = co_await std::move(asking);
    if (focused) co_return true;
    if (known) {
      const bool reached = known->way() != Way::none;
      // The known look was taken before any focus request, so it answers once and later looks ask
      // the application afresh.
      known.reset();
      co_return reached;
    }
    platform::Task<kit::FieldKeyboard> reading = reader.awaitKeyboard(fieldID);
    const kit::FieldKeyboard keyboard = co_await std::move(reading);
    co_return keyboard.way() != Way::none;
  };
  for (int attempt = 1; attempt <= needs_.timing.focusTries; ++attempt) {
    platform::Task<bool> reachingFirst = reaches();
    if (co_await std::move(reachingFirst)) co_return true;
    platform::Task<bool> focusing = reader.awaitFocus(fieldID);
    co_await std::move(focusing);
    platform::Task<bool> reachingAfter = reaches();
    if (co_await std::move(reachingAfter)) co_return true;
    // Leaves before the sleep, since no further look would follow it.
    if (attempt == needs_.timing.focusTries) break;
    platform::Task<> waiting = needs_.sleep(needs_.timing.focusWaitMs);
    co_await std::move(waiting);
  }
  co_return false;
}

// With the default timing, ten reads have nine waits between them, so a text that never matches
// takes 80 + 9 * 60 = 620 ms plus the time of the reads themselves.
platform::Task<DestinationExecutor::Read> DestinationExecutor::readUntil(
    std::string fieldID, std::function<bool(const std::string&)> matches) {
  platform::Task<> settling = needs_.sleep(needs_.timing.readFirstMs);
  co_await std::move(settling);
  Read read;
  for (int attempt = 1; attempt <= needs_.timing.readTries; ++attempt) {
    platform::Task<std::optional<std::string>> readingBack = needs_.reader.awaitValue(fieldID);
    // Overwritten at each read, so it is empty if the final read failed, even when an earlier one
    // gave a text.
    read.last = co_await std::move(readingBack);
    if (read.last && matches(*read.last)) {
      read.matched = true;
      co_return read;
    }
    if (attempt < needs_.timing.readTries) {
      platform::Task<> waiting = needs_.sleep(needs_.timing.readEveryMs);
      co_await std::move(waiting);
    }
  }
  co_return read;
}

// Turns the callback form of deliver into something to await: the done callback completes the task
// with the outcome. The readiness is a fixed answer worked out beforehand, so the delivery's check
// asks the other application nothing.
platform::Task<PasteDelivering::Outcome> DestinationExecutor::send(
    std::string via, bool ready, std::function<PasteDelivering::Payload()> payload,
    std::function<void()> didSend) {
  std::function<void(std::function<void(PasteDelivering::Outcome)>)> start =
      [this, via = std::move(via), ready, payload = std::move(payload),
       didSend = std::move(didSend)](std::function<void(PasteDelivering::Outcome)> done) mutable {
        // The captured arguments are moved out here, so the start function is good for one call.
        needs_.delivery.deliver(std::move(via), [ready] { return ready; }, std::move(payload),
                                std::move(didSend), std::move(done));
      };
  platform::Completion<PasteDelivering::Outcome> delivered =
      platform::completion<PasteDelivering::Outcome>(std::move(start));
  co_return co_await std::move(delivered);
}

// Runs inside the delivery, when it asks for something to write. An empty result means there is
// nothing to paste. On success the prepared transaction is left open in hand, and the text to
// expect in the field is noted there.
PasteDelivering::Payload DestinationExecutor::fillPayload(Hand& hand, const std::string& copyID,
                                                          const std::string& text, bool writes) {
  PasteFlowStore::NextPaste next = nextPaste();
  auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  if (!prepared) return std::nullopt;
  if (prepared->entry.id != copyID) {
    // Another copy came up between fill's check and this call. Its transaction is released at
    // once, since hand.prepared stays empty and fill would not know to release it.
    needs_.store.releasePaste(prepared->tx);
    hand.wrongCopy = true;
    return std::nullopt;
  }
  hand.prepared = *prepared;
  if (writes) {
    // A row that writes its own text replaces the whole payload with plain text, but the
    // transaction is still the copy's, so the copy is consumed all the same.
    hand.sent = text;
    return std::vector{core::Representation::plain_text(text)};
  }
  auto payload = withoutSeparator(core::to_representations(prepared->payload),
                                  separatorAfter(prepared->entry));
  for (const core::Representation& rep : payload) {
    if (rep.type_identifier != core::kUtf8PlainText) continue;
    // An appended piece that survived withoutSeparator is pasted too, so it belongs to the
    // expected text. The loop stops at the first plain text whether or not it is valid UTF-8.
    if (core::is_valid_utf8(rep.text_view())) hand.sent = std::string(rep.text_view()) + rep.appended;
    break;
  }
  return payload;
}

// Called by the delivery once the paste has gone. It closes the transaction one way or the other:
// released when the row keeps its copy, with the copies in also left waiting too, otherwise
// committed, followed by consuming those others.
void DestinationExecutor::sent(Hand& hand, bool keepsItsCopy, const std::vector<std::string>& also) {
  needs_.person.noteOwnPaste();
  if (!hand.prepared) return;
  if (keepsItsCopy) {
    needs_.store.releasePaste(hand.prepared->tx);
    return;
  }
  hand.committed = needs_.store.commitPaste(hand.prepared->tx);
  if (!also.empty()) needs_.store.consumeSelected(also);
}

// Works in a fixed order: look at the field, read its former text, place the cursor, select, make
// the copy next, look at the focus, paste, read back. Before the paste each failing check returns
// NotReached; once it has gone, the result is Checked or Sent.
platform::Task<DestinationExecutor::Filled> DestinationExecutor::fill(
    kit::FormField field, std::string copyID, std::string text, kit::FormWindow window,
    bool writes, bool keepsItsCopy, std::vector<std::string> also) {
  TAVILUNE_CHECK_MAIN_THREAD();
  kit::FormReading& reader = needs_.reader;
  const auto missed = [](FillMissWhy why) { return outcome::NotReached{why}; };
  if (field.nature != kit::FormField::Nature::Text) {
    co_return Filled{.outcome = missed(FillMissWhy::NoFocus), .focus = "unasked"};
  }
  // The keyboard's look at the field carries its frame: a field without one is gone.
  platform::Task<kit::FieldKeyboard> lookingAtKeyboard = reader.awaitKeyboard(field.id);
  const kit::FieldKeyboard keyboard = co_await std::move(lookingAtKeyboard);
  if (!keyboard.frame || !keyboard.isPlainText) {
    co_return Filled{.outcome = missed(FillMissWhy::FieldGone), .focus = "unasked"};
  }
  // Read before the cursor is placed and anything is selected, so it is the text the paste
  // replaces.
  platform::Task<std::optional<std::string>> readingBefore = reader.awaitValue(field.id);
  const std::optional<std::string> before = co_await std::move(readingBefore);
  platform::Task<bool> puttingCursor = putCursor(field.id, keyboard);
  const bool cursor = co_await std::move(puttingCursor);
  if (!cursor) {
    co_return Filled{.outcome = missed(FillMissWhy::NoFocus), .before = before, .focus = "unasked"};
  }
  // A field known to be empty needs no selection. One that could not be read may hold text, so it
  // is selected as well.
  if (!before || !before->empty()) {
    platform::Task<bool> selecting = reader.awaitSelectAll(field.id);
    const bool selected = co_await std::move(selecting);
    static_cast<void>(selected);  // a paste over a partial selection is read back all the same
  }

  // Set only when the copy had to be moved; a copy that was already next has nothing to be put
  // back.
  std::optional<uint64_t> movedFrom;
  if (nextCopyID() != copyID) {
    movedFrom = positionOf(copyID);
    needs_.store.setAsNext(copyID);
  }
  // Asked again because setAsNext has no effect on a copy that no longer waits, such as one
  // consumed in the meantime.
  if (nextCopyID() != copyID) {
    co_return Filled{.outcome = missed(FillMissWhy::CopyGone), .before = before, .focus = "unasked"};
  }

  // Shared with both callbacks, so the state lasts as long as either of them does.
  auto hand = std::make_shared<Hand>();
  hand->focus = Way::none;
  platform::Task<bool> lookingAtFront = reader.awaitInFront(window);
  const bool inFront = co_await std::move(lookingAtFront);
  if (inFront) {
    // A fresh look, since the first one came before the focus was requested. If the window is not
    // in front the way stays none, the delivery is told it is not ready, and the miss becomes
    // NoFocus.
    platform::Task<kit::FieldKeyboard> lookingAtFocus = reader.awaitKeyboard(field.id);
    const kit::FieldKeyboard keyboard = co_await std::move(lookingAtFocus);
    hand->focus = keyboard.way();
  }
  // Named, not made inside the awaited call: the compiler keeps such
  // temporaries of a suspending expression badly.
  std::function<PasteDelivering::Payload()> payload =
      callbacks_.bind([this, hand, copyID, text, writes]() -> PasteDelivering::Payload {
        return fillPayload(*hand, copyID, text, writes);
      });
  std::function<void()> didSend =
      callbacks_.bind([this, hand, keepsItsCopy, also] { sent(*hand, keepsItsCopy, also); });
  platform::Task<PasteDelivering::Outcome> sending =
      send("destination", hand->focus != Way::none, std::move(payload), std::move(didSend));
  const PasteDelivering::Outcome delivered = co_await std::move(sending);
  const std::string focus(focusWord(hand->focus));

  if (!delivered.wasSent()) {
    // The transaction is closed before the copy goes back to its old place, so the next paste can
    // be prepared and the Flow has its former order.
    if (hand->prepared) needs_.store.releasePaste(hand->prepared->tx);
    if (movedFrom) needs_.store.reorder(copyID, *movedFrom);
    FillMissWhy why = FillMissWhy::PasteNotSent;
    // Checked first, because a wrong copy also yields an empty payload and would otherwise be
    // reported as a paste not sent.
    if (hand->wrongCopy) {
      why = FillMissWhy::CopyGone;
    } else if (const auto* notSent = std::get_if<kit::PasteTransaction::NotSent>(&delivered.value)) {
      if (notSent->stage == kit::PasteTransaction::Stage::target) why = FillMissWhy::NoFocus;
      if (notSent->stage == kit::PasteTransaction::Stage::busy) why = FillMissWhy::CopyBeingRead;
    }
    co_return Filled{.outcome = missed(why), .before = before, .focus = focus};
  }

  if (hand->committed) pasted(*hand->committed);
  // Both sides are normalised, so a sent "a\r\nb" matches a field that reads back "a\nb".
  const std::string expected = normalised(hand->sent.value_or(text));
  std::function<bool(const std::string&)> matches = [expected](const std::string& now) {
    return normalised(now) == expected;
  };
  platform::Task<Read> readingBack = readUntil(field.id, std::move(matches));
  const Read read = co_await std::move(readingBack);
  core::FillOutcome result = outcome::Checked{};
  if (!read.matched) {
    // Tells a field that held another text at the last read from one that could not be read then.
    result = outcome::Sent{read.last ? FillSentWhy::Differs : FillSentWhy::NotReadable};
  }
  std::vector<std::string> consumed;
  // The filled copy comes first, then the others in the order given. A kept copy leaves the list
  // empty.
  if (hand->committed) {
    consumed.push_back(copyID);
    consumed.insert(consumed.end(), also.begin(), also.end());
  }
  co_return Filled{.outcome = result,
                   .before = before,
                   .focus = focus,
                   .consumed = std::move(consumed),
                   .after = read.last};
}

}  // namespace tavilune::app
