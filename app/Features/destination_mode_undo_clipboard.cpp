/*
 * Replaces a field's former text on the clipboard after an undo, trying three things in turn: the
 * payload of the last pasted copy, then the store's stash, then clearing. A step is passed over
 * when it has nothing to write or its write fails for a reason other than a busy pasteboard or a
 * newer copy. Those two outcomes end the search, so a newer copy is not written over. Both retry
 * loops share one attempt counter, and the final word goes to the journal.
 */
#include "app/Features/destination_mode_undo_clipboard.h"

#include <string_view>
#include <utility>
#include <variant>

#include "app/Services/paste_flow_store.h"
#include "base/check.h"
#include "core/engine/incoming_conversions.h"
#include "kit/Flow/clipboard_restore.h"

namespace tavilune::app {

DestinationModeUndoClipboard::DestinationModeUndoClipboard(Needs needs)
    : store_(needs.store),
      writeClipboard_(std::move(needs.writeClipboard)),
      clearClipboard_(std::move(needs.clearClipboard)),
      executor_(needs.executor),
      journal_(needs.journal) {
  TAVILUNE_CHECK(writeClipboard_ && clearClipboard_);
}

namespace {

// Whether a busy pasteboard is worth another try, `since` the first.
bool triesAgain(const platform::Clock& clock, platform::Nanoseconds since) {
  // Only the kind of answer matters here; the loops wait by retryEvery, not by the time RetryAt
  // may carry.
  return std::holds_alternative<kit::ClipboardRestore::RetryAt>(
      kit::ClipboardRestore::after("pasteboardBusy", since, clock.uptime()));
}

}  // namespace

// `reps` is held by value because it is written again after each sleep. `attempt` is a reference
// across those sleeps, so the caller's counter must outlive the task.
platform::Task<DestinationModeUndoClipboard::Written> DestinationModeUndoClipboard::writeRetryingWhileBusy(
    std::vector<core::Representation> reps, int& attempt) {
  // Each call measures its own span from here, while attempt runs on: after two retries for the
  // first payload, the next one journaled is 3.
  const platform::Nanoseconds since = executor_.clock().uptime();
  while (true) {
    Written written = writeClipboard_(reps);
    if (!std::holds_alternative<kit::PasteTransaction::written::Busy>(written.value) ||
        !triesAgain(executor_.clock(), since)) {
      co_return written;
    }
    journal_.record("dest.undo.clipboard.retry", {{"attempt", ++attempt}});
    // A sleep that reports false ends the loop, and the caller gets the last busy outcome.
    if (!co_await platform::sleep(kit::ClipboardRestore::retryEvery)) co_return written;
  }
}

platform::Task<DestinationModeUndoClipboard::Cleared> DestinationModeUndoClipboard::clearRetryingWhileBusy(int& attempt) {
  const platform::Nanoseconds since = executor_.clock().uptime();
  while (true) {
    const Cleared cleared = clearClipboard_();
    // `cleared` and `notOurs` are final at once; only `busy` is tried again.
    if (cleared != Cleared::busy || !triesAgain(executor_.clock(), since)) co_return cleared;
    journal_.record("dest.undo.clipboard.retry", {{"attempt", ++attempt}});
    if (!co_await platform::sleep(kit::ClipboardRestore::retryEvery)) co_return cleared;
  }
}

platform::Task<void> DestinationModeUndoClipboard::takeTheOldTextOff(std::optional<std::string> lastPasted) {
  int attempt = 0;
  std::string holds;
  const auto word = [](const Written& written, std::string_view ifWritten) -> std::optional<std::string> {
    if (written.wasWritten()) return std::string(ifWritten);
    if (std::holds_alternative<kit::PasteTransaction::written::Busy>(written.value)) return "busy";
    if (std::holds_alternative<kit::PasteTransaction::written::Overtaken>(written.value)) return "newCopy";
    // No word leaves `holds` empty, which is what sends the search on to the next source.
    return std::nullopt;
  };
  std::vector<core::RepresentationData> payload;
  if (lastPasted) payload = store_.payloadOf(*lastPasted);
  if (!payload.empty()) {
    platform::Task<Written> writing = writeRetryingWhileBusy(core::to_representations(std::move(payload)), attempt);
    const Written written = co_await std::move(writing);
    if (std::optional<std::string> said = word(written, "flow")) holds = std::move(*said);
  }
  if (holds.empty()) {
    std::vector<core::RepresentationData> own = store_.stash();
    if (!own.empty()) {
      platform::Task<Written> writing = writeRetryingWhileBusy(core::to_representations(std::move(own)), attempt);
      const Written written = co_await std::move(writing);
      if (std::optional<std::string> said = word(written, "own")) holds = std::move(*said);
    }
  }
  // Reached only when neither source was written and neither ended as busy or overtaken.
  if (holds.empty()) {
    platform::Task<Cleared> clearing = clearRetryingWhileBusy(attempt);
    switch (co_await std::move(clearing)) {
      case Cleared::cleared:
        holds = "empty";
        break;
      case Cleared::notOurs:
        holds = "newCopy";
        break;
      case Cleared::busy:
        holds = "busy";
        break;
    }
  }
  journal_.record("dest.undo.clipboard", {{"holds", holds}});
}

}  // namespace tavilune::app
