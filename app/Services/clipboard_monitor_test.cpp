// The clipboard monitor on the simulated pasteboard and virtual time.
#include "app/Services/clipboard_monitor.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "app/testing/paste_world.h"
#include "kit/Paste/file_url.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::sim::Moment;
using platform::sim::OfferedItem;
using platform::sim::Provider;
using testing::PasteWorld;
using testing::textOf;

// Order and duplicates are kept, so a comparison with the result checks the order of the types as
// well as which ones were read.
std::vector<std::string> typesOf(const ClipboardMonitor::Representations& reps) {
  std::vector<std::string> out;
  for (const auto& rep : reps) out.push_back(rep.type_identifier);
  return out;
}

// Puts another application in front before the app is launched, so a copy has a source to name:
// frontmostApplication gives nothing while this application itself is in front.
struct Watching : PasteWorld {
  Watching() {
    bringToFront("com.example.notes", "Notes");
    launchApp();
  }
  // Runs the queued work to its end before a test makes its own copy, so that the read of the
  // clipboard found at Flow on is over and the next change counts as new.
  void flowOn() {
    monitor->start();
    monitor->rememberExisting();
    desktop.runUntilIdle();
  }
};

TEST(ClipboardMonitor, APlainCopyIsReadWithItsSource) {
  Watching w;
  w.flowOn();
  w.board.copy({OfferedItem().with("public.utf8-plain-text", "Ada").with("public.rtf", "{Ada}")});
  // 100 ms is as long as quietPollNs, the slowest of the three poll intervals, so a poll falls due
  // within the advance whatever the pace.
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);
  const auto& copy = w.copies[0];
  EXPECT_EQ(typesOf(copy.reps), (std::vector<std::string>{"public.utf8-plain-text", "public.rtf"}));
  EXPECT_EQ(textOf(copy.reps[0]), "Ada");
  EXPECT_FALSE(copy.excluded);
  EXPECT_EQ(copy.source, (core::SourceData{"com.example.notes", "Notes", std::nullopt}));
  EXPECT_EQ(copy.change, w.board.changeCount());
  auto observed = w.events("copy.observed");
  ASSERT_EQ(observed.size(), 1u);
  EXPECT_EQ(observed[0].fields.at("own"), "false");
  EXPECT_EQ(observed[0].fields.at("reps"), "2");
  // The sum over both types: 3 bytes for "Ada" and 5 for "{Ada}".
  EXPECT_EQ(observed[0].fields.at("bytes"), "8");
  EXPECT_EQ(observed[0].fields.at("types"), "public.utf8-plain-text public.rtf");
  EXPECT_EQ(observed[0].fields.at("sync"), "false");
}

TEST(ClipboardMonitor, EachTypeOfACopyIsReadOnce) {
  // Through the Pasteboard Manager's snapshot, or without one.
  for (const bool references : {true, false}) {
    SCOPED_TRACE(references ? "with a snapshot" : "without a snapshot");
    // Watching does not fit here: its constructor launches the app, and the refusal of references
    // has to be set before the launch.
    PasteWorld w;
    w.desktop.pasteboards().refuseReferences(!references);
    w.launchApp();
    w.monitor->start();
    w.monitor->rememberExisting();
    w.desktop.runUntilIdle();
    // Taken after the Flow is on, so that only the bytes of the copy below are in the difference:
    // 3 + 5 = 8. A second read of either type would raise it.
    const uint64_t before = w.board.bytesRead();
    w.board.copy({OfferedItem().with("public.utf8-plain-text", "Ada").with("public.rtf", "{Ada}")});
    w.desktop.advance(100ms);
    ASSERT_EQ(w.copies.size(), 1u);
    EXPECT_EQ(typesOf(w.copies[0].reps), (std::vector<std::string>{"public.utf8-plain-text", "public.rtf"}));
    EXPECT_EQ(w.board.readsOf("public.utf8-plain-text"), 1);
    EXPECT_EQ(w.board.readsOf("public.rtf"), 1);
    EXPECT_EQ(w.board.bytesRead() - before, 8u);
  }
}

TEST(ClipboardMonitor, KindsOfCopies) {
  Watching w;
  w.monitor->setExcludedApplications({"com.example.vault"});
  w.flowOn();

  // Our own write is recognised and not handed on.
  w.board.copy({OfferedItem().with("public.utf8-plain-text", "ours").with(
      std::string(ClipboardMonitor::ownWriteMarkerType), "\x01")});
  w.desktop.advance(100ms);
  EXPECT_TRUE(w.copies.empty());
  ASSERT_EQ(w.events("copy.observed").size(), 1u);
  EXPECT_EQ(w.events("copy.observed")[0].fields.at("own"), "true");

  // Concealed and transient copies arrive as their marks, their content unread.
  for (std::string marker : {"org.nspasteboard.ConcealedType", "org.nspasteboard.TransientType"}) {
    // The marker is offered with no bytes; its type alone decides that the copy is confidential.
    w.board.copy({OfferedItem().with("public.utf8-plain-text", "secret").with(marker, "")});
    w.desktop.advance(100ms);
    ASSERT_FALSE(w.copies.empty());
    EXPECT_EQ(typesOf(w.copies.back().reps), std::vector<std::string>{marker});
    EXPECT_EQ(w.copies.back().reps[0].size(), 0u);
  }
  // Three copies have offered this type so far, our own write and the two marked ones, and none of
  // them may have it read.
  EXPECT_EQ(w.board.readsOf("public.utf8-plain-text"), 0);

  // A copy made in an excluded application is read and flagged.
  w.bringToFront("com.example.vault", "Vault");
  // Gives the notice of the new front application time to arrive before the copy is made, so that
  // the copy is judged by the vault and not by Notes.
  w.desktop.runUntilIdle();
  w.board.copyText("from the vault");
  w.desktop.advance(100ms);
  // An excluded copy is still handed on, with only the flag set; what to do with it is left to the
  // receiver.
  EXPECT_TRUE(w.copies.back().excluded);

  // A browser copy carries its page.
  w.bringToFront("com.example.browser", "Browser");
  w.desktop.runUntilIdle();
  w.board.copy({OfferedItem().with("public.utf8-plain-text", "x").with("org.chromium.source-url",
                                                                       "https://example.org/a")});
  w.desktop.advance(100ms);
  ASSERT_TRUE(w.copies.back().source);
  EXPECT_EQ(w.copies.back().source->page, "https://example.org/a");
  // The marked two, the vault's and the browser's; our own write at the start adds none.
  EXPECT_EQ(w.copies.size(), 4u);
}

TEST(ClipboardMonitor, FilesWithOneProtectedAreReported) {
  Watching w;
  using Entry = platform::sim::FileProbe::Entry;
  using Kind = platform::FileStatus::Kind;
  w.desktop.fileProbe().put("/private/tmp", {.status = {.kind = Kind::Folder, .device = 1}});
  w.desktop.fileProbe().put("/private/tmp/a", {.status = {.kind = Kind::Regular, .device = 1}});
  Entry locked{.status = {.kind = Kind::Regular, .device = 1}};
  // The probe knows the file as a regular one and only opening it fails, which is what makes it
  // count as protected and not as gone.
  locked.openError = EACCES;
  w.desktop.fileProbe().put("/private/tmp/b", locked);
  w.flowOn();
  w.board.copy({OfferedItem().with("public.file-url", kit::FileURL::address("/private/tmp/a")),
                OfferedItem().with("public.file-url", kit::FileURL::address("/private/tmp/b"))});
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);
  auto file = w.events("copy.file");
  ASSERT_EQ(file.size(), 1u);
  // The four outcomes add up to the files of the copy: 1 reachable + 1 protected + 0 gone + 0
  // unknown = 2.
  EXPECT_EQ(file[0].fields, (kit::Journal::Fields{{"change", std::to_string(w.board.changeCount())},
                                                  {"files", "2"},
                                                  {"reachable", "1"},
                                                  {"protected", "1"},
                                                  {"gone", "0"},
                                                  {"unknown", "0"}}));
  // One report for the whole copy, named by its change count, although two files were looked at.
  EXPECT_EQ(w.protectedFiles, std::vector<int64_t>{w.board.changeCount()});
}

TEST(ClipboardMonitor, ACopyOverwrittenMidReadSurvivesThroughItsSnapshot) {
  Watching w;
  w.flowOn();
  // The hook replaces the clipboard while "first" is being read. Because that read goes through
  // the Pasteboard Manager's reference, "first" is still delivered whole, and "second" follows as
  // a copy of its own, in the order they were made.
  w.board.at(Moment::DuringRead, [&] { w.board.copyText("second"); });
  w.board.copyText("first");
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 2u);
  EXPECT_EQ(textOf(w.copies[0].reps[0]), "first");
  EXPECT_EQ(textOf(w.copies[1].reps[0]), "second");
  auto overrun = w.events("copy.overrun");
  ASSERT_EQ(overrun.size(), 1u);
  EXPECT_EQ(overrun[0].fields.at("kept"), "true");
}

// The counterpart of the test above: with references refused, a change during the read leaves
// nothing to finish "first" from. It is dropped, not delivered in part or mixed with "second", and
// the journal says so with kept = false.
TEST(ClipboardMonitor, WithoutASnapshotTheOverwrittenCopyIsLost) {
  PasteWorld w;
  w.desktop.pasteboards().refuseReferences(true);
  w.launchApp();
  w.monitor->start();
  w.monitor->rememberExisting();
  w.board.at(Moment::DuringRead, [&] { w.board.copyText("second"); });
  w.board.copyText("first");
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);
  EXPECT_EQ(textOf(w.copies[0].reps[0]), "second");
  EXPECT_EQ(w.events("copy.overrun").at(0).fields.at("kept"), "false");
}

// The pasteboard holds only the latest contents, so a poll that finds the count moved by more than
// one still makes a single reading.
TEST(ClipboardMonitor, TwoCopiesBetweenTicksGiveTheLaterOne) {
  Watching w;
  w.flowOn();
  w.board.copyText("one");
  w.board.copyText("two");
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);
  EXPECT_EQ(textOf(w.copies[0].reps[0]), "two");
}

// A type whose provider yields no bytes is left out of the reading, and one readable type is
// enough for the copy to be delivered without it.
TEST(ClipboardMonitor, AProviderThatNeverAnswersGivesNoDataButTheCopyGoesOn) {
  Watching w;
  w.flowOn();
  w.board.copy({OfferedItem()
                    .with("public.utf8-plain-text", "text")
                    .lazy("public.rtf", Provider{.takes = 0ms, .gives = std::nullopt})});
  w.desktop.advance(2s);
  ASSERT_EQ(w.copies.size(), 1u);
  EXPECT_EQ(typesOf(w.copies[0].reps), std::vector<std::string>{"public.utf8-plain-text"});
}

// When no type at all can be read, the copy is held back for about a second in case its data still
// comes, then delivered with no representations. At 900 ms nothing may have arrived; by 2.9 s
// exactly one empty copy has.
TEST(ClipboardMonitor, AnUnreadableCopyIsDeliveredEmptyAfterASecond) {
  Watching w;
  w.flowOn();
  w.board.copy({OfferedItem().lazy("public.rtf", Provider{.takes = 0ms, .gives = std::nullopt})});
  w.desktop.advance(900ms);
  EXPECT_TRUE(w.copies.empty());
  w.desktop.advance(2s);
  ASSERT_EQ(w.copies.size(), 1u);
  EXPECT_TRUE(w.copies[0].reps.empty());
  // Notes is in front, but source() names no application for a reading without representations.
  EXPECT_FALSE(w.copies[0].source);
}

TEST(ClipboardMonitor, AnIdleTickTouchesNoPasteboardButTheCheapTest) {
  Watching w;
  w.flowOn();
  // Lets the polls that follow the start go by, so that the counts below are taken in the steady
  // state.
  w.desktop.advance(200ms);
  const auto counts = w.board.changeCountReads();
  const auto lists = w.board.itemListReads();
  // A second holds ten polls at quietPollNs, and more at a faster pace. None of them may ask for
  // the change count or the item list while nothing has changed.
  w.desktop.advance(1s);
  EXPECT_EQ(w.board.changeCountReads(), counts);
  EXPECT_EQ(w.board.itemListReads(), lists);
}

// A reading carries the run it was made in. The tick is called by hand, so the reading is still
// waiting in line when stop() and a new start() change the run, and it must then be dropped at the
// hand-over. Nor may the new run take "before" for a new copy.
TEST(ClipboardMonitor, ReadingsOfAnEarlierRunAreNotDelivered) {
  Watching w;
  w.flowOn();
  w.board.copyText("before");
  w.monitor->tick();  // recorded, not yet handed over
  w.monitor->stop();
  w.flowOn();
  w.desktop.advance(100ms);
  EXPECT_TRUE(w.copies.empty());
}

// Starts the monitor and lets a poll pass before rememberExisting(). That poll must not take the
// old contents for a new copy, or they would arrive twice: once as a copy and once as the existing
// clipboard.
TEST(ClipboardMonitor, TheClipboardFromBeforeTheFlowNeverJoinsIt) {
  Watching w;
  // Copies made while the Flow was off leave the monitor's count behind.
  w.board.copyText("from before");
  w.monitor->start();
  // The watch queue may look before the Flow-on read is asked for.
  w.desktop.advance(100ms);
  w.monitor->rememberExisting();
  w.desktop.advance(100ms);
  EXPECT_TRUE(w.copies.empty());
  ASSERT_EQ(w.existing.size(), 1u);
  EXPECT_EQ(textOf(w.existing[0][0]), "from before");
}

// Unlike a copy noticed by the poll, the clipboard found at Flow on is read even if it is our own
// write. The marker is taken out before planning, so only the text is left and the journal counts
// one representation.
TEST(ClipboardMonitor, TheClipboardAtFlowOn) {
  Watching w;
  w.board.copy({OfferedItem().with("public.utf8-plain-text", "our paste").with(
      std::string(ClipboardMonitor::ownWriteMarkerType), "\x01")});
  w.flowOn();
  ASSERT_EQ(w.existing.size(), 1u);
  EXPECT_EQ(typesOf(w.existing[0]), std::vector<std::string>{"public.utf8-plain-text"});
  EXPECT_EQ(w.events("copy.existing").at(0).fields.at("reps"), "1");

  // With nothing on the clipboard there is neither a hand-over nor a journal entry.
  Watching empty;
  empty.flowOn();
  EXPECT_TRUE(empty.existing.empty());
  EXPECT_TRUE(empty.events("copy.existing").empty());
}

// The key goes down, settle() is called 30 ms later and the copy appears only at 40 ms, so the
// announced key is what makes settle() wait. It hands the copy over before it returns, and it
// returns as soon as that is done: the full patience would last until 150 ms (30 + 120), and the
// limit here is 90 ms.
TEST(ClipboardMonitor, SettlingWaitsForACopyJustMade) {
  Watching w;
  w.flowOn();
  w.monitor->expectCopy();
  w.copyLater(40ms, "just copied");
  w.desktop.advance(30ms);
  EXPECT_TRUE(w.monitor->settle(120));
  ASSERT_EQ(w.copies.size(), 1u);
  EXPECT_EQ(textOf(w.copies[0].reps[0]), "just copied");
  EXPECT_LE(w.desktop.clock().uptime(), 90ms);
}

// A copy key that brings no copy must not hold up the paste for the whole patience. Called 10 ms
// after the key with 120 ms to spend, settle() could wait until 130 ms, but the key's own budget
// ends it by 60 ms. The answer is true, since there is no copy left to deal with.
TEST(ClipboardMonitor, SettlingWithoutACopyWaitsAtMostSixtyMillisecondsAfterTheKey) {
  Watching w;
  w.flowOn();
  const auto key = w.desktop.clock().uptime();
  w.monitor->expectCopy();
  w.desktop.advance(10ms);
  EXPECT_TRUE(w.monitor->settle(120));
  EXPECT_LE(w.desktop.clock().uptime() - key, 60ms);
  EXPECT_TRUE(w.copies.empty());
}

TEST(ClipboardMonitor, SettlingGivesUpOnAProviderSlowerThanItsPatience) {
  Watching w;
  w.flowOn();
  w.board.copy({OfferedItem().lazy("public.utf8-plain-text",
                                   Provider{.takes = 200ms, .gives = platform::pasteboardBytes("slow")})});
  // Called straight after the copy with no poll in between, so settle() has to notice the change
  // itself. The provider needs 200 ms against a patience of 120 ms, hence false: a copy is there,
  // but not yet dealt with.
  EXPECT_FALSE(w.monitor->settle(120));
  w.desktop.advance(300ms);
  EXPECT_EQ(w.copies.size(), 1u);  // read all the same, and handed over later
}

// A stopped monitor has no copies to deal with, so the unread text does not matter: the answer is
// true and no virtual time passes.
TEST(ClipboardMonitor, SettlingWhileStoppedIsAtOnce) {
  Watching w;
  w.board.copyText("unread");
  EXPECT_TRUE(w.monitor->settle(120));
  EXPECT_EQ(w.desktop.clock().uptime(), 0ms);
}

TEST(ClipboardMonitor, OurWindowHoldingTheKeyboardMovesReadsToTheMainThread) {
  Watching w;
  w.flowOn();
  w.desktop.workspace().setOwnWindowKey(true);
  w.board.copyText("typed into our field");
  w.desktop.advance(100ms);
  ASSERT_EQ(w.copies.size(), 1u);
  // The same field is "false" for the plain copy in the first test, where no window of ours holds
  // the keyboard.
  EXPECT_EQ(w.events("copy.observed").back().fields.at("sync"), "true");
}

TEST(ClipboardMonitor, ThePaceFollowsTheKeyTap) {
  Watching w;
  // Launched without a key tap: the application told the monitor that keys
  // do not announce copies.
  w.monitor->setKeysAnnounceCopies(false);
  EXPECT_TRUE(w.events("copy.pace").empty());
  w.monitor->setKeysAnnounceCopies(true);
  w.monitor->setKeysAnnounceCopies(false);
  // The first call leaves no entry; the two after it each turn the setting over and leave one
  // each.
  ASSERT_EQ(w.events("copy.pace").size(), 2u);
  // Without keys to announce copies the monitor polls at busyPollNs: 20'000'000 ns is the 20 ms
  // recorded here.
  EXPECT_EQ(w.events("copy.pace")[1].fields, (kit::Journal::Fields{{"keys", "false"}, {"ms", "20"}}));
}

}  // namespace
}  // namespace tavilune::app
