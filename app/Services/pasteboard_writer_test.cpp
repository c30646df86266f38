// The pasteboard writer, the synthetic Command-V and the paste delivery on
// the simulated pasteboard.
#include "app/Services/pasteboard_writer.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "app/Features/flow_card_actions.h"
#include "app/Services/key_tags.h"
#include "app/testing/paste_world.h"
#include "kit/Paste/file_url.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::sim::Moment;
using platform::sim::OfferedItem;
using platform::sim::Provider;
using testing::PasteWorld;
using Written = PasteboardWriter::Written;
using Kind = platform::FileStatus::Kind;
using Reps = std::vector<core::Representation>;

// Runs the writer, the synthetic paste key and the whole delivery against a simulated desktop. A
// test, or a row of a table test, builds a fresh Writing, arranges files, copies or failures, and
// makes the call. It then compares the answer, the types or bytes left on the board, and the
// journal's fields. Notices, copies and key events are looked at only after runUntilIdle or
// advance has let the queue run.
core::Representation fileURL(std::string_view path) {
  const auto text = kit::FileURL::address(path);
  return core::Representation::adopt("public.file-url", {text.begin(), text.end()});
}
// The bytes are the text's own, with no terminating zero, so the sizes expected below are plain
// byte counts: "Ada" is 3.
core::Representation rep(std::string type, std::string_view text) {
  return core::Representation::adopt(std::move(type), {text.begin(), text.end()});
}

// A launched application with a running monitor and three readable files. What the launch queued
// is drained at the end of the constructor, so a test starts from an idle queue.
struct Writing : PasteWorld {
  Writing() {
    // Only the paths put here exist for the file checks. Names such as gone.txt are left out on
    // purpose, and the tests use them as missing files.
    desktop.fileProbe().put("/private/tmp", {.status = {.kind = Kind::Folder, .device = 1}});
    for (auto path : {"/private/tmp/a.txt", "/private/tmp/b.txt", "/private/tmp/c.txt"}) {
      desktop.fileProbe().put(path, {.status = {.kind = Kind::Regular, .device = 1}});
    }
    launchApp();
    monitor->start();
    monitor->rememberExisting();
    desktop.runUntilIdle();
  }
  // A board that cannot be listed reads as no items, so a comparison fails with a readable
  // difference.
  PasteboardWriter::Reading onTheBoard() { return board.itemTypes().value_or(PasteboardWriter::Reading{}); }
  std::string marker() { return std::string(ClipboardMonitor::ownWriteMarkerType); }
};

TEST(PasteboardWriter, AWriteIsMarkedAsOursAndNotTakenForACopy) {
  Writing w;
  const auto written = w.writer().write({rep("public.utf8-plain-text", "Ada"), rep("public.rtf", "{Ada}")},
                                      *w.monitor);
  ASSERT_TRUE(written.wasWritten());
  // Equality holds only if the answer carries the board's current change count, so nothing else
  // may have changed the board since the write.
  EXPECT_EQ(written, Written::written(w.board.changeCount()));
  // Both representations share one item, and the marker comes after them as a type of its own.
  EXPECT_EQ(w.onTheBoard(), (PasteboardWriter::Reading{{"public.utf8-plain-text", "public.rtf", w.marker()}}));
  const auto write = w.events("pb.write").at(0).fields;
  EXPECT_EQ(write.at("ok"), "true");
  EXPECT_EQ(write.at("items"), "1");
  // 3 bytes of "Ada" and 5 of "{Ada}". The marker is listed among the types but not counted here.
  EXPECT_EQ(write.at("bytes"), "8");
  EXPECT_EQ(write.at("types"), "public.utf8-plain-text public.rtf " + w.marker());
  EXPECT_EQ(write.at("readBack"), "0");
  // Gives the monitor time to notice the changed count. An empty list then shows that it
  // recognised the write as ours.
  w.desktop.advance(300ms);
  EXPECT_TRUE(w.copies.empty());
}

TEST(PasteboardWriter, ATextAndItsSeparatorLandAsOneTextCopiedOnlyOntoTheBoard) {
  Writing w;
  core::Representation text = rep("public.utf8-plain-text", std::string(4096, 'x'));
  // The separator travels beside the bytes, not inside them, and is joined to the text only in the
  // write.
  text.appended = ", ";
  const uint64_t writtenBefore = w.board.bytesWritten();
  ASSERT_TRUE(w.writer().write({text}, *w.monitor).wasWritten());
  // 4096 + 2 + 1 = 4099, the last being the marker's single byte. Writing the text twice would
  // show up as a larger difference.
  EXPECT_EQ(w.board.bytesWritten() - writtenBefore, 4096u + 2u + 1u) << "the text, its separator and the marker";
  const auto onBoard = w.board.data(0, "public.utf8-plain-text");
  ASSERT_TRUE(onBoard && *onBoard);
  EXPECT_EQ(std::string((*onBoard)->begin(), (*onBoard)->end()), std::string(4096, 'x') + ", ");
  EXPECT_EQ(w.events("pb.write").at(0).fields.at("bytes"), "4098");
}

TEST(PasteboardWriter, AnEmptyPayloadIsRefusedQuietly) {
  Writing w;
  // Unlike the file refusals below, this one is not flagged as told, and neither the journal nor a
  // notice mentions it.
  EXPECT_EQ(w.writer().write({}, *w.monitor), Written::refused("nothingToWrite"));
  EXPECT_TRUE(w.events("pb.refused").empty());
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.unavailable.empty());
}

TEST(PasteboardWriter, GoneFilesAreRefusedBeforeThePasteboardIsTouched) {
  Writing w;
  // Taken before the call, so that an unchanged count proves the refusal came before any clearing.
  const auto clears = w.board.clears();
  // One missing file refuses the whole payload, although a.txt could have been written: 1 of 2 is
  // reported.
  EXPECT_EQ(w.writer().write({fileURL("/private/tmp/a.txt"), fileURL("/private/tmp/gone.txt")}, *w.monitor),
            Written::refused("fileGone", /*told=*/true));
  EXPECT_EQ(w.board.clears(), clears);
  EXPECT_EQ(w.events("pb.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "fileGone"}, {"files", "1"}, {"of", "2"}}));
  // The same refusal is journaled a second time as a refused paste, with the writer named as its
  // source.
  EXPECT_EQ(w.events("paste.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "fileGone"}, {"via", "writer"}, {"files", "1"}, {"of", "2"}}));
  // The notice is looked for only after the queue has run.
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.unavailable, std::vector<Notice>{Notice::fileNoLongerThere(1, 2)});

  // This older type holds a list of paths in a property list instead of one URL per
  // representation. Its paths must pass the same check, here 1 of 1 gone.
  platform::PropertyList paths{platform::PropertyList::List{
      platform::PropertyList{std::string("/private/tmp/old.txt")}}};
  const auto legacy = core::Representation::adopt("NSFilenamesPboardType", platform::encodePropertyList(paths));
  EXPECT_EQ(w.writer().write({legacy}, *w.monitor), Written::refused("fileGone", /*told=*/true));
  EXPECT_EQ(w.events("pb.refused").at(1).fields,
            (kit::Journal::Fields{{"reason", "fileGone"}, {"files", "1"}, {"of", "1"}}));
}

// A file that went after its paste's own check is refused by the writer,
// whose notice the application shows on the bar.
TEST(PasteboardWriter, ARefusedFileIsToldOnTheBar) {
  Writing w;
  EXPECT_EQ(w.writer().write({fileURL("/private/tmp/gone.txt")}, *w.monitor),
            Written::refused("fileGone", /*told=*/true));
  w.desktop.runUntilIdle();
  // An equal notice built here supplies the slot under which the shown one is looked up.
  const Notice told = Notice::fileNoLongerThere(1, 1);
  EXPECT_EQ(w.app->feedback().shown().value().at(told.slot()), told);
}

TEST(PasteboardWriter, ProtectedFilesAreRefused) {
  Writing w;
  // The file is there with an ordinary status, and only opening it fails. That separates
  // "fileProtected" from "fileGone".
  platform::sim::FileProbe::Entry locked{.status = {.kind = Kind::Regular, .device = 1}};
  locked.openError = EPERM;
  w.desktop.fileProbe().put("/private/tmp/locked.txt", locked);
  EXPECT_EQ(w.writer().write({fileURL("/private/tmp/locked.txt"), fileURL("/private/tmp/a.txt")}, *w.monitor),
            Written::refused("fileProtected", /*told=*/true));
  EXPECT_EQ(w.events("pb.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "fileProtected"}, {"files", "1"}, {"of", "2"}}));
  w.desktop.runUntilIdle();
  // This notice carries only the number of locked files, while the one for gone files also carries
  // the total.
  EXPECT_EQ(w.unavailable, std::vector<Notice>{Notice::fileProtected(1)});
}

TEST(PasteboardWriter, TheItemsOfFilePastes) {
  Writing w;
  const auto one = fileURL("/private/tmp/a.txt");
  const Reps oneFile = {one, rep("public.utf8-plain-text", "a.txt"), rep("public.utf16-plain-text", "a"),
                        rep("com.apple.icns", "icon")};
  // With filesOnly the name, the UTF-16 text and the icon are all dropped, leaving the URL and the
  // marker.
  ASSERT_TRUE(w.writer().write(oneFile, *w.monitor, {.asCopiedAt = std::nullopt, .filesOnly = true}).wasWritten());
  EXPECT_EQ(w.onTheBoard(), (PasteboardWriter::Reading{{"public.file-url", w.marker()}}));

  // The default form keeps the UTF-8 name and the icon but drops the UTF-16 text. The marker goes
  // in before the icon, so the order of types matters in this comparison.
  ASSERT_TRUE(w.writer().write(oneFile, *w.monitor).wasWritten());
  EXPECT_EQ(w.onTheBoard(), (PasteboardWriter::Reading{
                                {"public.file-url", "public.utf8-plain-text", w.marker(), "com.apple.icns"}}));
  EXPECT_EQ(w.board.items()[0].entries[1].bytes->size(), 5u);  // the file's name

  // The icon stands between the URLs and no text is given at all.
  const Reps three = {fileURL("/private/tmp/a.txt"), rep("com.apple.icns", "i"),
                      fileURL("/private/tmp/b.txt"), fileURL("/private/tmp/c.txt")};
  ASSERT_TRUE(w.writer().write(three, *w.monitor).wasWritten());
  const std::vector<std::string> item = {"public.file-url", "public.utf8-plain-text", w.marker()};
  // Several files become one item each. The icon belongs to none of them and is left out, and each
  // item gains a plain text the payload did not have.
  EXPECT_EQ(w.onTheBoard(), (PasteboardWriter::Reading{item, item, item}));
  EXPECT_EQ(w.events("pb.write").back().fields.at("files"), "3");
  EXPECT_EQ(w.events("pb.write").back().fields.at("readBack"), "2");
}

TEST(PasteboardWriter, TheCopyStillOnThePasteboardIsLeftUntouched) {
  Writing w;
  w.board.copyText("Ada");
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);
  // The change count at which the monitor read the copy. Handing it back as asCopiedAt tells the
  // writer which state of the board the payload came from.
  const auto readAt = *w.copies[0].change;
  const auto clears = w.board.clears();
  // The board still stands at that count, so the writer answers the old count and journals
  // "pb.asIs" instead of clearing and writing the same content again.
  EXPECT_EQ(w.writer().write(w.copies[0].reps, *w.monitor, {.asCopiedAt = readAt, .filesOnly = false}),
            Written::written(readAt));
  EXPECT_EQ(w.board.clears(), clears);
  EXPECT_EQ(w.events("pb.asIs").at(0).fields.at("change"), std::to_string(readAt));
  EXPECT_TRUE(w.events("pb.write").empty());
}

TEST(PasteboardWriter, ACopyNotYetReadWithinThePatienceIsBusy) {
  Writing w;
  // The provider needs 200 ms while settling waits at most settlePatienceMs, 120 ms. The write
  // gives up at the "copy" stage, before the unread copy could be replaced.
  w.board.copy({OfferedItem().lazy("public.utf8-plain-text",
                                   Provider{.takes = 200ms, .gives = platform::pasteboardBytes("slow")})});
  EXPECT_EQ(w.writer().writeText("paste", *w.monitor), Written::busy());
  const auto refused = w.events("pb.refused").at(0).fields;
  EXPECT_EQ(refused.at("stage"), "copy");
  EXPECT_EQ(refused.at("reason"), "pasteboardBusy");
}

TEST(PasteboardWriter, ALockHeldElsewhereIsBusyAndASpentBudgetDoesNotWait) {
  Writing w;
  const testing::LockHeldElsewhere held(w.access());
  w.monitor->stop();  // settling would wait for the same lock
  auto start = w.desktop.clock().uptime();
  EXPECT_EQ(w.writer().writeText("x", *w.monitor), Written::busy());
  // With no key being answered, the writer waits 60 ms for the lock before it says busy.
  EXPECT_EQ(w.desktop.clock().uptime() - start, 60ms);
  EXPECT_EQ(w.events("pb.refused").at(0).fields.at("stage"), "lock");
  {
    // Inside this scope a key press is being answered on a limited budget. Advancing 150 ms uses
    // it up, so the next write must fail at once and the clock must not move.
    kit::KeyBudget::Answer answer(w.budget());
    w.desktop.advance(150ms);
    start = w.desktop.clock().uptime();
    EXPECT_EQ(w.writer().writeText("x", *w.monitor), Written::busy());
    EXPECT_EQ(w.desktop.clock().uptime(), start);
  }
}

TEST(PasteboardWriter, AnotherWriteBetweenOurClearAndOurWrite) {
  Writing w;
  // The hook runs in the gap between our clear and our write, where the other copy takes the board
  // over.
  w.board.at(Moment::AfterClear, [&] { w.board.copyText("theirs"); });
  EXPECT_EQ(w.writer().writeText("ours", *w.monitor), Written::overtaken());
  const auto overtaken = w.events("pb.overtaken").at(0).fields;
  // The other copy raised the change count by one past the count our clear gave.
  EXPECT_EQ(std::stoll(overtaken.at("now")), std::stoll(overtaken.at("ours")) + 1);
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);  // theirs is a copy like any other
}

TEST(PasteboardWriter, FileItemsThatDidNotStayLeaveOnlyTheMarker) {
  Writing w;
  // The simulated board drops file items after accepting them, which the writer can find out only
  // by reading back.
  w.board.dropFileItems(true);
  EXPECT_EQ(w.writer().write({fileURL("/private/tmp/a.txt")}, *w.monitor),
            Written::refused("fileRejected", /*told=*/true));
  // The marker stays behind so that the emptied board is still known as ours. The monitor
  // therefore reports no copy at the end of the test.
  EXPECT_EQ(w.onTheBoard(), (PasteboardWriter::Reading{{w.marker()}}));
  EXPECT_EQ(w.events("pb.fileRejected").size(), 1u);
  EXPECT_EQ(w.events("pb.write").at(0).fields.at("ok"), "false");
  EXPECT_EQ(w.events("pb.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "fileRejected"}, {"files", "1"}, {"of", "1"}}));
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.unavailable, std::vector<Notice>{Notice(Notice::fileKeptOffTheClipboard)});
  w.desktop.advance(100ms);
  EXPECT_TRUE(w.copies.empty());
}

TEST(PasteboardWriter, TextBytesAreCountedInUTF8) {
  Writing w;
  // Five characters but six bytes, since the é is the two bytes C3 A9.
  ASSERT_TRUE(w.writer().writeText("h\xc3\xa9llo", *w.monitor).wasWritten());
  EXPECT_EQ(w.events("pb.write").at(0).fields.at("bytes"), "6");
}

TEST(PasteboardWriter, RestoringTheClipboardFromBeforeTheFlow) {
  Writing w;
  const Reps before = {rep("public.utf8-plain-text", "before")};
  // Puts a marked write of ours on the board, which restore is allowed to replace.
  ASSERT_TRUE(w.writer().writeText("pasted", *w.monitor).wasWritten());
  EXPECT_EQ(w.writer().restore(before, *w.monitor), "restored");
  EXPECT_EQ(w.onTheBoard()[0][0], "public.utf8-plain-text");
  // A failed write leaves the pasteboard empty: the next try still takes it.
  ASSERT_TRUE(w.writer().writeText("pasted", *w.monitor).wasWritten());
  w.board.failWrites(1);
  EXPECT_EQ(w.writer().restore(before, *w.monitor), "failed");
  EXPECT_EQ(w.writer().restore(before, *w.monitor), "restored");

  w.board.copyText("the person's newer copy");
  // The newer copy has no marker, and no change count was passed, so it stays. Its 23 bytes below
  // are the whole text.
  EXPECT_EQ(w.writer().restore(before, *w.monitor), "ownCopyLeft");
  EXPECT_EQ(w.board.items()[0].entries[0].bytes->size(), 23u);
  // The person's copy is still on the board, yet the answer is "unwritable" and not "ownCopyLeft":
  // a payload that is empty or whose file is gone decides the answer here.
  EXPECT_EQ(w.writer().restore({}, *w.monitor), "unwritable");
  EXPECT_EQ(w.writer().restore({fileURL("/private/tmp/gone.txt")}, *w.monitor), "unwritable");
}

// A plain line written without our marker is replaced only while its own
// change count stands, also when another copy lands while the pasteboard is listed.
TEST(PasteboardWriter, RestoringOverAnUnmarkedWriteOfOurs) {
  const Reps before = {rep("public.utf8-plain-text", "before")};
  // One row per situation: what happens after our unmarked line, whether its change count is
  // passed on, then the expected answer and the text left on the board.
  struct Case {
    const char* name;
    bool copyAfter;
    bool copyWhileListed;
    bool countKnown;
    const char* answer;
    const char* left;
  };
  for (const Case& c : {Case{"still ours", false, false, true, "restored", "before"},
                        Case{"no count kept", false, false, false, "ownCopyLeft", "line"},
                        Case{"copied after", true, false, true, "ownCopyLeft", "newer"},
                        Case{"copied while listed", false, true, true, "ownCopyLeft", "newer"}}) {
    SCOPED_TRACE(c.name);
    Writing w;
    // Writes the line without a marker and gives its change count, the only proof of ownership
    // restore can get here.
    const auto ours = putPlainStringCounted(w.board, w.access(), "line");
    ASSERT_TRUE(ours.has_value());
    if (c.copyAfter) w.board.copyText("newer");
    // The copy lands after the types were listed, so the listing still looks like our line. Only a
    // change count looked at afterwards can reveal the newer copy.
    if (c.copyWhileListed) w.board.at(platform::sim::Moment::AfterListing, [&] { w.board.copyText("newer"); });
    // Without the count even our own line is left alone, because it cannot be told from a person's
    // copy.
    EXPECT_EQ(w.writer().restore(before, *w.monitor, c.countKnown ? ours : std::nullopt), c.answer);
    const auto bytes = w.board.data(0, "public.utf8-plain-text");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string((*bytes)->begin(), (*bytes)->end()), c.left);
  }
}

TEST(PasteKeystroke, TheKeyUpCarriesWhatThePersonHolds) {
  Writing w;
  w.bringToFront("com.example.mail", "Mail");
  // Shift is physically down during the paste. It must not reach the key-down, or the other
  // application would see Shift-Command-V.
  w.desktop.keyEvents().hold(platform::EventFlags::shift);
  w.desktop.keyEvents().clearDelivered();
  ASSERT_TRUE(w.keystroke().post("pasteNext"));
  w.desktop.runUntilIdle();
  const auto delivered = w.desktop.keyEvents().delivered();
  ASSERT_EQ(delivered.size(), 2u);
  // The mask keeps the four modifiers and ignores other flag bits. The first event is the key-down
  // with Command alone, the second the key-up with the held Shift.
  EXPECT_EQ(delivered[0].event.flags & platform::EventFlags::fourModifiers, platform::EventFlags::command);
  EXPECT_EQ(delivered[1].event.flags & platform::EventFlags::fourModifiers, platform::EventFlags::shift);
  EXPECT_EQ(delivered[0].event.sourceUserData, KeyTags::ownEvent);
  EXPECT_EQ(w.events("key.post").at(0).fields,
            (kit::Journal::Fields{{"site", "pasteNext"}, {"held", "shift"}, {"form", "1"}}));

  // Shift is still held in the simulation, but this source says nothing is. The key-up follows it
  // and carries no modifiers.
  w.keystroke().tapSays = [] { return std::optional<uint64_t>(0); };
  w.desktop.keyEvents().clearDelivered();
  ASSERT_TRUE(w.keystroke().post("pasteNext"));
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.desktop.keyEvents().delivered().at(1).event.flags & platform::EventFlags::fourModifiers, 0u);

  // When the events cannot be created, post answers false, which the delivery below turns into its
  // post stage.
  w.desktop.keyEvents().failEventCreation(true);
  EXPECT_FALSE(w.keystroke().post("pasteNext"));
}

TEST(PasteDelivery, EveryStageOfADelivery) {
  // One row per stage at which a delivery can stop. A row upsets a single stage and leaves the
  // others in order, so the outcome names that stage alone.
  struct Case {
    const char* name;
    bool ready;
    std::optional<std::string> payload;
    std::function<void(Writing&)> arrange;
    kit::PasteTransaction::Outcome outcome;
  };
  using Outcome = kit::PasteTransaction::Outcome;
  using Stage = kit::PasteTransaction::Stage;
  const Case cases[] = {
      {"sent", true, "Ada", [](Writing&) {}, Outcome::sent()},
      {"target", false, "Ada", [](Writing&) {}, Outcome::notSent(Stage::target)},
      {"write", true, std::nullopt, [](Writing&) {}, Outcome::notSent(Stage::write)},
      {"busy", true, "Ada",
       [](Writing& w) {
         // A copy that takes 200 ms to read outlasts the 120 ms patience, so the writer's busy
         // answer becomes the busy stage.
         w.board.copy({OfferedItem().lazy("public.utf8-plain-text",
                                          Provider{.takes = 200ms, .gives = platform::pasteboardBytes("x")})});
       },
       Outcome::notSent(Stage::busy)},
      {"overwritten", true, "Ada",
       [](Writing& w) { w.board.at(Moment::AfterClear, [&w] { w.board.copyText("theirs"); }); },
       Outcome::notSent(Stage::overwritten)},
      {"post", true, "Ada", [](Writing& w) { w.desktop.keyEvents().failEventCreation(true); },
       Outcome::notSent(Stage::post)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Writing w;
    w.bringToFront("com.example.mail", "Mail");
    c.arrange(w);
    std::vector<Outcome> outcomes;
    int sent = 0;
    w.delivery().deliver(
        "pasteNext", [&] { return c.ready; },
        [&]() -> PasteDelivering::Payload {
          // A payload that cannot be made stops the delivery at the write stage.
          if (!c.payload) return std::nullopt;
          return Reps{rep("public.utf8-plain-text", *c.payload)};
        },
        [&] { ++sent; }, [&](Outcome outcome) { outcomes.push_back(outcome); });
    w.desktop.advance(500ms);
    // Comparing the whole list also proves that the outcome is reported exactly once.
    EXPECT_EQ(outcomes, std::vector{c.outcome});
    // The sent callback runs once for a delivery that went out and not at all for one that
    // stopped.
    EXPECT_EQ(sent, c.outcome.wasSent() ? 1 : 0);
  }
}

}  // namespace
}  // namespace tavilune::app
