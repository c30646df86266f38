// The writes: a prepared paste, a text, and the clipboard from before the Flow.
#include "app/Services/pasteboard_writer.h"

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/item/representation.h"
#include "kit/Paste/as_it_is.h"
#include "kit/Paste/file_hand_over.h"

namespace tavilune::app {

namespace {


const platform::PasteboardBytes& markerBytes() {
  static const platform::PasteboardBytes bytes = platform::pasteboardBytes("\x01");
  return bytes;
}

// Hands over what the monitor holds once the write is done, on every path.
struct HandOverAfter {
  // lockedWrite() declares this before it takes the pasteboard hold. Locals are destroyed in
  // reverse order, so the hold is let go before handOver() runs, on the early returns too.
  ClipboardMonitor& monitor;
  ~HandOverAfter() { monitor.handOver(); }
};

}  // namespace

PasteboardWriter::PasteboardWriter(Needs needs)
    : pasteboard_(needs.pasteboard),
      access_(needs.access),
      carbon_(needs.carbon),
      files_(needs.files),
      journal_(needs.journal),
      clock_(needs.clock),
      notifications_(needs.notifications) {}

platform::PasteboardItem PasteboardWriter::markerItem() {
  platform::PasteboardItem item;
  item.set(std::string(ClipboardMonitor::ownWriteMarkerType), markerBytes());
  return item;
}

// Joins the types of one item with spaces and the items with a bar: {a, b}, {c} becomes "a b | c".
// An empty reading gives an empty string.
std::string PasteboardWriter::summary(const Reading& reading) {
  std::string out;
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (i > 0) out += " | ";
    for (std::size_t k = 0; k < reading[i].size(); ++k) {
      if (k > 0) out += ' ';
      out += reading[i][k];
    }
  }
  return out;
}

// Builds one of two shapes. Without a file address, the whole payload becomes a single item; with
// addresses, each gets an item of its own. Every item carries the marker type, by which the write
// can later be recognised as the application's own.
PasteboardWriter::Content PasteboardWriter::content(const Representations& payload, bool filesOnly) {
  Content out;
  std::vector<std::size_t> addresses;
  for (std::size_t i = 0; i < payload.size(); ++i) {
    if (payload[i].type_identifier == core::kFileUrl) addresses.push_back(i);
  }
  if (addresses.empty()) {
    platform::PasteboardItem item;
    for (const auto& rep : payload) {
      item.set(rep.type_identifier, rep.bytes,
               rep.appended.empty() ? nullptr : platform::pasteboardBytes(rep.appended));
    }
    item.set(std::string(ClipboardMonitor::ownWriteMarkerType), markerBytes());
    out.items.push_back(std::move(item));
  } else {
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      platform::PasteboardItem item;
      item.set(std::string(core::kFileUrl), payload[addresses[i]].bytes);
      // The index counts file addresses, not payload entries: with addresses at payload 1 and 3,
      // the second file asks for name 1.
      const auto name = FileValidation::displayName(static_cast<int>(i), payload);
      if (name != FileValidation::unknownFile && !filesOnly) {
        item.set(std::string(core::kUtf8PlainText), platform::pasteboardBytes(name));
      }
      item.set(std::string(ClipboardMonitor::ownWriteMarkerType), markerBytes());
      out.items.push_back(std::move(item));
    }
    // Other representations can go beside a file only when there is just one; with several files
    // they are left out. Name types are skipped because the name was settled above.
    if (addresses.size() == 1) {
      for (const auto& rep : payload) {
        if (!kit::FileHandOver::goesBesideTheFile(rep.type_identifier, filesOnly) ||
            kit::FileHandOver::isNameType(rep.type_identifier)) {
          continue;
        }
        out.items.front().set(rep.type_identifier, rep.bytes);
      }
    }
    // Set in the file branch alone; writeAndCheck() reads the pasteboard back only when it is at
    // least 1.
    out.files = static_cast<int>(out.items.size());
  }
  Reading reading;
  for (const auto& item : out.items) reading.push_back(item.types());
  out.summary = summary(reading);
  return out;
}

PasteboardWriter::Written PasteboardWriter::write(const Representations& payload,
                                                  ClipboardMonitor& monitor, PasteForm form,
                                                  Settle settle) {
  if (payload.empty()) return Written::refused("nothingToWrite");
  // Asked before the pasteboard is held, as reaching files may use up the budget. The same answers
  // go on to lockedWrite(), which judges them again, for protected files among others.
  const auto answers = files_.reach(payload, FileValidation::budgetSeconds);
  const auto before = kit::FileHandOver::before(answers);
  if (const auto* gone = std::get_if<kit::FileHandOver::verdicts::Gone>(&before)) {
    return refuse(Notice::fileNoLongerThere(gone->missing, gone->of), "fileGone", gone->missing,
                  gone->of);
  }
  Representations others;
  for (const auto& rep : payload) {
    if (rep.type_identifier != core::kFileUrl) others.push_back(rep);
  }
  // Representations other than file addresses may depend on files too, so they are checked apart;
  // a missing one is reported as 1 of 1.
  if (files_.missingFile(others)) {
    return refuse(Notice::fileNoLongerThere(1, 1), "fileGone", 1, 1);
  }
  const auto built = content(payload, form.filesOnly);
  int64_t bytes = 0;
  for (const auto& rep : payload) bytes += static_cast<int64_t>(rep.size());
  return lockedWrite(built, bytes, monitor, form.asCopiedAt, answers, settle);
}

PasteboardWriter::Written PasteboardWriter::writeText(std::string_view text,
                                                      ClipboardMonitor& monitor) {
  Content built;
  platform::PasteboardItem item;
  item.set(std::string(core::kUtf8PlainText), platform::pasteboardBytes(text));
  item.set(std::string(ClipboardMonitor::ownWriteMarkerType), markerBytes());
  built.summary = summary({item.types()});
  built.items.push_back(std::move(item));
  // With no change count the as-it-is shortcut cannot apply, so a text is written afresh once the
  // monitor has settled.
  return lockedWrite(built, static_cast<int64_t>(text.size()), monitor, std::nullopt, {},
                     Settle::first);
}

// The order matters: let the monitor settle, take the hold, compare change counts, then write. The
// refusals before writeAndCheck() leave the pasteboard's content as it was.
PasteboardWriter::Written PasteboardWriter::lockedWrite(const Content& built, int64_t bytes,
                                                        ClipboardMonitor& monitor,
                                                        std::optional<int64_t> readAt,
                                                        const std::vector<kit::FileReach>& answers,
                                                        Settle settle) {
  TAVILUNE_CHECK_MAIN_THREAD();
  HandOverAfter handOver{monitor};
  const uint64_t t0 = clock_.uptimeNanoseconds();
  // A copy made after the caller's settle is still caught below, under the lock.
  if (settle == Settle::first && !monitor.settle(settlePatienceMs)) return busy("copy", t0, monitor);
  // Splits the journal's times: pollUs covers the settling before this point, while writeUs runs
  // from here and so includes the wait for the hold.
  const uint64_t t1 = clock_.uptimeNanoseconds();
  const auto pollUs = static_cast<int64_t>((t1 - t0) / 1000);
  Check check;
  auto held = access_.hold();
  if (!held) return busy("lock", t0, monitor);

  const int64_t count = pasteboard_.changeCount();
  const auto accounts = monitor.accounts();
  // A copy the monitor has not accounted for would be lost by writing. If it has accounted for 40
  // and the count is now 41, the write gives way. A monitor that is not running is not asked.
  if (accounts.running && accounts.accounted != count) {
    held.release();
    return busy("newCopy", t0, monitor);
  }
  // The pasteboard still holds the copy as it was read, so nothing is written and the old change
  // number is returned as the result.
  if (readAt && kit::AsItIs::holds(readAt, count, accounts.lastCopyRead, accounts.accounted)) {
    journal_.record("pb.asIs", {{"change", *readAt},
                                {"bytes", bytes},
                                {"files", static_cast<int64_t>(answers.size())},
                                {"pollUs", pollUs}});
    return Written::written(*readAt);
  }
  // Judged after the as-it-is path, so a protected file does not stop a paste while the pasteboard
  // still holds the original copy; it is refused when it would have to be written.
  const auto verdict = kit::FileHandOver::verdict(answers, false);
  if (const auto* unreadable = std::get_if<kit::FileHandOver::verdicts::Protected>(&verdict)) {
    held.release();
    return refuse(Notice::fileProtected(unreadable->count), "fileProtected", unreadable->count,
                  unreadable->of);
  }
  if (!std::holds_alternative<kit::FileHandOver::verdicts::Deliver>(verdict)) {
    return Written::refused("fileGone");
  }

  const auto result = writeAndCheck(built, monitor, check);
  journal_.record("pb.write",
                  {{"ok", result.wasWritten()},
                   {"items", static_cast<int64_t>(built.items.size())},
                   {"bytes", bytes},
                   {"change", pasteboard_.changeCount()},
                   {"pollUs", pollUs},
                   {"writeUs", static_cast<int64_t>((clock_.uptimeNanoseconds() - t1) / 1000)},
                   {"files", built.files},
                   {"types", check.types},
                   {"readBack", check.readBack},
                   {"checkUs", check.checkUs}});
  // Released before refuse() below, so that whoever hears the notice does not run under the hold.
  held.release();
  if (check.rejected) {
    return refuse(Notice(Notice::fileKeptOffTheClipboard), "fileRejected", built.files, built.files);
  }
  return result;
}

PasteboardWriter::Written PasteboardWriter::writeAndCheck(const Content& built,
                                                          ClipboardMonitor& monitor, Check& check) {
  // Clearing gives the change number of this write. Writing the items is not expected to advance
  // it, so a different number afterwards means that someone else has taken the pasteboard.
  const int64_t ours = pasteboard_.clearContents();
  const bool ok = pasteboard_.writeObjects(built.items);
  const int64_t after = pasteboard_.changeCount();
  // Our own number is accounted, not the one read after the write: if ours is 57 and the count is
  // already 58, the copy behind 58 stays unaccounted and can still be noticed.
  monitor.accountOwnWrite(ours);
  if (after != ours) {
    journal_.record("pb.overtaken", {{"ours", ours}, {"now", after}});
    return Written::overtaken();
  }
  // Checked after the overtaking, so a write that failed because of a takeover is reported as
  // overtaken.
  if (!ok) return Written::refused("pasteboardRefused");
  if (built.files < 1) {
    check.types = built.summary;
    return Written::written(ours);
  }
  const uint64_t start = clock_.uptimeNanoseconds();
  const auto readings = typesOnThePasteboard();
  check.readBack = static_cast<int64_t>(readings.size());
  // front() is the Carbon reading when there is one, else the pasteboard's own; back(), used
  // below, is the pasteboard's own in either case.
  check.types = readings.empty() ? std::string() : summary(readings.front());
  check.checkUs = (clock_.uptimeNanoseconds() - start) / 1000;
  const auto landed = kit::FileHandOver::readBack(built.files, readings,
                                                  ClipboardMonitor::ownWriteMarkerType);
  // Read again after the read-back, since a copy made meanwhile would make the readings describe
  // someone else's content.
  const int64_t now = pasteboard_.changeCount();
  if (now == ours && landed == kit::FileHandOver::ReadBack::landed) return Written::written(ours);
  if (now == ours && landed == kit::FileHandOver::ReadBack::fileTakenOff) {
    check.rejected = true;
    journal_.record("pb.fileRejected", {{"files", built.files},
                                        {"change", ours},
                                        {"types", check.types},
                                        {"own", summary(readings.back())}});
    // Nothing half-written stays on the clipboard: only our marker.
    const int64_t cleared = pasteboard_.clearContents();
    pasteboard_.writeObjects({markerItem()});
    // The second clear has a change number of its own, which must be accounted as well, or
    // lockedWrite() would take the marker item for an unread copy next time.
    monitor.accountOwnWrite(cleared);
    // No reason is given here: check.rejected tells lockedWrite() to refuse with a notice and
    // restore() to answer "fileRejected".
    return Written::refused();
  }
  journal_.record("pb.overtaken", {{"ours", ours}, {"now", now}, {"while", "readBack"}});
  return Written::overtaken();
}

std::vector<PasteboardWriter::Reading> PasteboardWriter::typesOnThePasteboard() {
  std::vector<Reading> readings;
  const auto limit = access_.budget().cappedWaitMs(readBackLimitMs);
  // There are two layers of optional: the outer is empty when holdWithin() gave no result, the
  // inner when the reference or its item count could not be had. Either way just the pasteboard's
  // own reading is left.
  auto manager = carbon_.holdWithin(limit, [&]() -> std::optional<Reading> {
    auto reference = carbon_.reference(ClipboardMonitor::managerName(pasteboard_, pasteboard_));
    if (!reference) return std::nullopt;
    reference->synchronize();
    const auto count = reference->itemCount();
    if (!count) return std::nullopt;
    Reading reading;
    for (std::size_t i = 0; i < *count; ++i) {
      // An item whose flavors cannot be read stays as an empty list, so the later items keep their
      // index and the count stays right.
      reading.push_back(reference->flavors(i).value_or(std::vector<std::string>{}));
    }
    return reading;
  });
  if (manager && *manager) readings.push_back(std::move(**manager));
  readings.push_back(pasteboard_.itemTypes().value_or(Reading{}));
  return readings;
}

PasteboardWriter::Written PasteboardWriter::busy(std::string_view stage, uint64_t t0,
                                                 ClipboardMonitor& monitor) {
  // readingMs is -1 when the monitor gives no reading time; waitedUs runs from t0, so it includes
  // the settling.
  journal_.record("pb.refused",
                  {{"reason", "pasteboardBusy"},
                   {"stage", stage},
                   {"readingMs", monitor.readingForMs().value_or(-1)},
                   {"waitedUs", static_cast<int64_t>((clock_.uptimeNanoseconds() - t0) / 1000)}});
  return Written::busy();
}

PasteboardWriter::Written PasteboardWriter::refuse(Notice notice, std::string_view reason,
                                                   int64_t files, int64_t of) {
  journal_.record("pb.refused", {{"reason", reason}, {"files", files}, {"of", of}});
  journal_.record("paste.refused",
                  {{"reason", reason}, {"via", "writer"}, {"files", files}, {"of", of}});
  notifications_.post(fileUnavailable, {{"notice", std::move(notice)}});
  return Written::refused(std::string(reason), true);
}

// Answers with a word for the outcome. The file checks come first, outside the hold; the test of
// whose content is on the pasteboard comes under it, right before the write, so that little can
// change in between.
std::string PasteboardWriter::restore(const Representations& representations,
                                      ClipboardMonitor& monitor, std::optional<int64_t> unmarkedOurs) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (representations.empty()) return "unwritable";
  if (files_.missingFile(representations)) return "unwritable";
  const auto answers = files_.reach(representations, FileValidation::budgetSeconds);
  const auto verdict = kit::FileHandOver::verdict(answers, false);
  if (std::holds_alternative<kit::FileHandOver::verdicts::Gone>(verdict)) return "unwritable";
  if (std::holds_alternative<kit::FileHandOver::verdicts::Protected>(verdict)) return "fileProtected";
  const auto built = content(representations, false);
  Check check;
  auto held = access_.hold();
  if (!held) return "pasteboardBusy";
  const auto items = pasteboard_.itemTypes();
  // Types that cannot be read may belong to a newer copy, so the pasteboard is left alone.
  if (!items) return "ownCopyLeft";
  // Only our own write is replaced: anything else is the person's newer copy.
  // An empty pasteboard holds no one's copy (a write of ours that failed
  // after clearing it leaves it so), and taking the clipboard back loses nothing.
  const bool stillOurs = unmarkedOurs && pasteboard_.changeCount() == *unmarkedOurs;
  if (!items->empty() && !stillOurs &&
      !std::holds_alternative<core::ingest::capture_plan::OwnWrite>(core::ingest::plan_capture(*items))) {
    return "ownCopyLeft";
  }
  const auto result = writeAndCheck(built, monitor, check);
  // The last case takes whatever is neither written nor overtaken; check.rejected tells a file
  // taken off the clipboard from the other failures.
  return std::visit(
      base::overloaded{
          [](const kit::PasteTransaction::written::Written&) { return std::string("restored"); },
          [](const kit::PasteTransaction::written::Overtaken&) { return std::string("overtaken"); },
          [&](const auto&) { return std::string(check.rejected ? "fileRejected" : "failed"); }},
      result.value);
}

}  // namespace tavilune::app
