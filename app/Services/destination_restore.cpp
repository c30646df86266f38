// Undo Fill's restore of one field, the cheapest way that works: nothing
// when the field holds its former text already, the reader's own emptying,
// else the cursor put in, the text selected and the former text pasted
// over it (or one Delete key for an empty one). A field changed since its
// fill is left alone: what the person typed there is theirs.
#include "app/Services/destination_executor.h"

#include "base/main_thread.h"

namespace tavilune::app {

using Way = kit::FieldKeyboard::Way;

platform::Task<DestinationExecutor::PutBack> DestinationExecutor::restore(
    kit::FormField field, std::string former, std::optional<std::string> after,
    kit::FormWindow window) {
  TAVILUNE_CHECK_MAIN_THREAD();
  kit::FormReading& reader = needs_.reader;
  const auto ended = [](bool back, std::string_view how, std::string_view focus) {
    return PutBack{.back = back, .how = std::string(how), .focus = std::string(focus)};
  };
  const std::function<bool(const std::string&)> isEmpty = [](const std::string& now) {
    return now.empty();
  };
  // Each question is its own statement: a suspension inside a condition
  // that is not always evaluated is not one the compiler keeps well.
  if (field.nature != kit::FormField::Nature::Text) co_return ended(false, "fieldGone", "unasked");
  // The keyboard's look at the field carries its frame: a field without one is gone.
  platform::Task<kit::FieldKeyboard> lookingAtField = reader.awaitKeyboard(field.id);
  const kit::FieldKeyboard plain = co_await std::move(lookingAtField);
  if (!plain.frame) co_return ended(false, "fieldGone", "unasked");
  if (!plain.isPlainText) co_return ended(false, "notPlainText", "unasked");
  const std::string wanted = normalised(former);
  platform::Task<std::optional<std::string>> readingNow = reader.awaitValue(field.id);
  const std::optional<std::string> now = co_await std::move(readingNow);
  if (now && normalised(*now) == wanted) co_return ended(true, "already", "unasked");
  if (after && (!now || normalised(*now) != normalised(*after))) {
    co_return ended(false, "changedSince", "unasked");
  }

  if (former.empty()) {
    platform::Task<bool> emptying = reader.awaitEmpty(field.id);
    const bool emptied = co_await std::move(emptying);
    if (emptied) {
      platform::Task<Read> readingBack = readUntil(field.id, isEmpty);
      const Read read = co_await std::move(readingBack);
      if (read.matched) co_return ended(true, "value", "unasked");
    }
  }
  platform::Task<bool> lookingAtFront = reader.awaitInFront(window);
  const bool wasInFront = co_await std::move(lookingAtFront);
  if (!wasInFront) co_return ended(false, "noCursor", "unasked");
  platform::Task<bool> puttingCursor = putCursor(field.id);
  const bool cursor = co_await std::move(puttingCursor);
  if (!cursor) co_return ended(false, "noCursor", "unasked");
  platform::Task<bool> selecting = reader.awaitSelectAll(field.id);
  const bool selected = co_await std::move(selecting);
  if (!selected) co_return ended(false, "noCursor", "unasked");

  platform::Task<bool> lookingAgainAtFront = reader.awaitInFront(window);
  const bool inFront = co_await std::move(lookingAgainAtFront);
  platform::Task<kit::FieldKeyboard> lookingAtFocus = reader.awaitKeyboard(field.id);
  const kit::FieldKeyboard keyboard = co_await std::move(lookingAtFocus);
  const bool reaches = inFront && keyboard.replacesAll() && keyboard.way() != Way::none;

  if (!former.empty()) {
    const Way way = reaches ? keyboard.way() : Way::none;
    // Named, not made inside the awaited call, as in the fill.
    std::function<PasteDelivering::Payload()> payload =
        callbacks_.bind([this, former]() -> PasteDelivering::Payload {
          wroteAPreviousText = true;
          // Marked transient too: a text the person may never have copied is
          // offered to no clipboard watcher to keep.
          return std::vector{core::Representation::plain_text(former),
                             core::Representation::make(std::string(transientType), {})};
        });
    std::function<void()> didSend = callbacks_.bind([this] { needs_.person.noteOwnPaste(); });
    platform::Task<PasteDelivering::Outcome> sending =
        send("destination.undo", reaches, std::move(payload), std::move(didSend));
    const PasteDelivering::Outcome delivered = co_await std::move(sending);
    const std::string_view focus = focusWord(way);
    if (const auto* notSent = std::get_if<kit::PasteTransaction::NotSent>(&delivered.value)) {
      if (notSent->stage == kit::PasteTransaction::Stage::target) {
        co_return ended(false, "notTheFocus", focus);
      }
      if (notSent->stage == kit::PasteTransaction::Stage::busy) {
        co_return ended(false, "pasteboardBusy", focus);
      }
    }
    if (!delivered.wasSent()) co_return ended(false, "pasteNotSent", focus);
    std::function<bool(const std::string&)> matches = [wanted](const std::string& read) {
      return normalised(read) == wanted;
    };
    platform::Task<Read> readingBack = readUntil(field.id, std::move(matches));
    const Read read = co_await std::move(readingBack);
    co_return ended(read.matched, read.matched ? "paste" : "differsAfter", focus);
  }

  if (!reaches) co_return ended(false, "notTheFocus", "none");
  const std::string_view focus = focusWord(keyboard.way());
  if (!needs_.deleteKey()) co_return ended(false, "keyNotSent", focus);
  needs_.person.noteOwnPaste();
  platform::Task<Read> readingBack = readUntil(field.id, isEmpty);
  const Read read = co_await std::move(readingBack);
  co_return ended(read.matched, read.matched ? "delete" : "notEmptyAfter", focus);
}

}  // namespace tavilune::app
