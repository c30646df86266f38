// The Flow controller's own pastes on the stepped desktop with the real paste
// delivery: Paste Next, Paste All merged and item by item (also when the
// person's ⌘V takes a copy during the settle wait), Paste All As, and their
// refusals.
#include "app/Features/flow_pasting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "app/testing/pasting_world.h"
#include "kit/Paste/file_url.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using testing::PastingWorld;

constexpr int64_t settleMs = 200;  // the paste world's settle time

// Counts the lines that are the bare name or the name followed by a space, so "pasteLeft" matches
// "pasteLeft id true true" but not a longer name that merely begins the same way.
std::size_t callsOf(const CallLog& log, std::string_view name) {
  std::size_t n = 0;
  for (const std::string& line : log.lines()) {
    if (line == name || line.starts_with(std::string(name) + " ")) ++n;
  }
  return n;
}
bool called(const CallLog& log, const std::string& line) {
  return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
}

// The controller under test wired to the stepped desktop. Its settle hook answers true at once, so
// waits seen in these tests come from elsewhere. The batch hook writes into the Flow model's
// state, which is where batchRuns and batchIsShaped read it back.
struct Pasting : PastingWorld {
  FlowPasting pasting{
      services,
      flow,
      {.reachFiles = [this](const FlowPasting::Representations& reps,
                            double within) { return paste.files.reach(reps, within); },
       .settleBeforeAPaste = []() -> platform::Task<bool> { co_return true; },
       .batchChanged = [this](std::optional<kit::FlowRun> run) { flow.setBatch(run); }}};

  bool batchRuns() const { return flow.state().value().batch.has_value(); }
  bool batchIsShaped() const { return flow.state().value().batch == kit::FlowRun::pasteAllAs; }

  void pasteNext() { run(pasting.pasteNextAndWait()); }
  // Returns when the desktop has nothing more to do at the present moment, which may be before the
  // paste is over. A paste waiting out the settle time goes on only when the test moves the clock
  // with pass.
  void run(platform::Task<> task) {
    auto running = platform::spawn(desktop.executor(), std::move(task));
    desktop.runUntilIdle();
  }
  // The last paste of our own left just now: the next one waits the settle time.
  void justPasted() { paste.settle.markDispatched(); }
  std::vector<std::string> sentVia() const {
    std::vector<std::string> via;
    for (const auto& event : paste.events("paste.sent")) via.push_back(event.fields.at("via"));
    return via;
  }
  // Puts a copy without text into the Flow and returns its id, relying on the newest copy being
  // the last of the views.
  std::string picture() {
    store.observeCopy({{"public.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G'}}}, false,
                      std::nullopt);
    return store.views().back().id;
  }
  std::string joined(const std::vector<std::string>& ids) {
    return store.selectedText(ids);
  }
};

// The notice put in the command slot beforehand must be gone afterwards, so a successful paste
// also clears what an earlier failure left there.
TEST(FlowPasting, PasteNextPastesTheNextCopyOnceAndReportsIt) {
  Pasting w;
  const std::string ada = w.copy("Ada");
  w.copy("Grace");
  w.feedback.setShown(Notice::Slot::command, Notice::pasteNotSent);  // left by an earlier attempt

  w.pasteNext();

  EXPECT_EQ(w.pasted(), "Ada");
  EXPECT_EQ(w.waiting(), std::vector<std::string>{"Grace"});
  EXPECT_EQ(w.sentVia(), std::vector<std::string>{"pasteNext"});
  EXPECT_FALSE(w.commandNotice());
  EXPECT_EQ(callsOf(w.flow.calls, "handlePasteOutcome"), 1u);
  EXPECT_TRUE(called(w.flow.calls, "pasteLeft " + ada + " true true"));
}

// Each row gets a fresh world with "Ada" waiting. A row without a notice expects silence: nothing
// on the bar and nothing in the command slot. In every row the copies stay as they were and no
// paste is sent.
TEST(FlowPasting, PasteNextRefusesWithOneNoticeAndLeavesTheFlowAsItWas) {
  struct Case {
    const char* name;
    std::function<void(Pasting&)> before;
    std::function<void(Pasting&)> during;  // while the settle time runs
    std::optional<Notice> notice;
    bool fromTheNotif = false;
  } cases[] = {
      {"Flow off", [](auto& w) { w.store.setOn(false); }, {}, Notice::flowOff},
      {"nothing waits", [](auto& w) { w.personPastes(); }, {}, Notice::nothingToPaste},
      {"no application in front",
       [](auto& w) {
         w.desktop.workspace().quit(w.desktop.textApps().app(PastingWorld::editor)->pid);
       },
       {},
       Notice::noPasteTarget},
      {"this application in front outside the lesson",
       [](auto& w) { w.desktop.workspace().activate(w.desktop.workspace().ownPid()); },
       {},
       Notice::noPasteTarget},
      {"no Accessibility",
       [](auto& w) { w.desktop.system().setAccessibility(false); },
       {},
       Notice::pasteNeedsAccessibility},
      {"the target leaves during the settle wait", [](auto& w) { w.justPasted(); },
       [](auto& w) { w.desktop.textApps().launch("Mail", {"To"}); }, Notice::targetNotInFront},
      {"pressed while our window holds the keyboard",
       [](auto& w) { w.desktop.workspace().setOwnWindowKey(true); },
       {},
       Notice::noPasteTarget,
       true},
      {"the Finder would make a file of it (already said by the Flow model)",
       [](auto& w) {
         w.flow.nextPasteFrom = {};
         w.flow.nextPasteAnswer = PasteFlowStore::WouldMakeAFile{};
       },
       {},
       std::nullopt},
      {"Destination Mode fills", [](auto& w) { w.destinations.fillIsOn = true; }, {}, std::nullopt},
      {"a Fill Forward run holds the Flow",
       [](auto& w) { w.destinations.runElsewhere = true; },
       {},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pasting w;
    w.copy("Ada");
    c.before(w);
    // Taken after the row's setup, since the "nothing waits" row has already emptied the Flow by
    // then.
    const auto waiting = w.waiting();
    w.run(c.fromTheNotif ? w.pasting.pasteNextFromTheNotifAndWait() : w.pasting.pasteNextAndWait());
    // Runs while the paste is held by the settle time, which has not moved yet. The step of 200 ms
    // below then lets the paste go on and find that another application is in front.
    if (c.during) c.during(w);
    w.pass(std::chrono::milliseconds(settleMs));

    EXPECT_EQ(w.commandNotice(), c.notice);
    EXPECT_EQ(w.barTitles().size(), c.notice ? 1u : 0u);
    EXPECT_EQ(w.waiting(), waiting);
    EXPECT_EQ(w.pasted(), "");
    EXPECT_TRUE(w.sentVia().empty());
  }
}

// The counterpart of the refusal row where our window holds the keyboard: the same call with the
// same key window, but the lesson's answer of true turns the refusal into a paste.
TEST(FlowPasting, WhileTheLessonTakesPastesPasteNextPastesIntoOurOwnWindow) {
  Pasting w;
  w.copy("Ada");
  w.environment->setLessonTakesPastes([] { return true; });
  w.desktop.workspace().activate(w.desktop.workspace().ownPid());
  w.desktop.workspace().setOwnWindowKey(true);

  w.run(w.pasting.pasteNextFromTheNotifAndWait());

  EXPECT_EQ(w.sentVia(), std::vector<std::string>{"pasteNext"});
  EXPECT_TRUE(w.waiting().empty());
  EXPECT_FALSE(w.commandNotice());
}

// A file gone by the time of the write: the writer refuses it and its notice
// is said on the bar, once; Paste Next keeps it in the command slot.
TEST(FlowPasting, AGoneFileIsToldOnTheBarByTheWriterAndKeptInTheCommandSlot) {
  Pasting w;
  using Kind = platform::FileStatus::Kind;
  // The folder is known to the probe and the file is not, so the file reads as gone rather than
  // its whole folder as out of reach.
  w.desktop.fileProbe().put("/private/tmp", {.status = {.kind = Kind::Folder, .device = 1}});
  const std::string address = kit::FileURL::address("/private/tmp/gone.txt");
  w.store.observeCopy({{"public.file-url", std::vector<uint8_t>(address.begin(), address.end())}},
                      false, std::nullopt);

  w.pasteNext();

  EXPECT_EQ(w.commandNotice(), Notice::fileNoLongerThere(1, 1));
  ASSERT_EQ(w.bar.notices.size(), 1u);
  EXPECT_EQ(w.bar.notices[0], Notice::fileNoLongerThere(1, 1).refusal()->notice());
  // The refused copy is not consumed, so it can be tried again.
  EXPECT_EQ(w.store.statusView().pending, 1u);
  EXPECT_TRUE(w.sentVia().empty());
}

TEST(FlowPasting, PasteAllPastesEachCopyOnceEvenWhenTheirPersonsPasteComesDuringTheWait) {
  struct Case {
    const char* name;
    bool merged;
    bool personPastesDuringTheWait;
  } cases[] = {{"merged", true, false},
               {"merged, a ⌘V during the wait", true, true},
               {"item by item", false, false},
               {"item by item, a ⌘V during the wait", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pasting w;
    const std::string ada = w.copy("Ada");
    // The middle copy decides the path: three texts can be merged into one paste, while a picture
    // among them makes the batch go item by item.
    const std::string middle = c.merged ? w.copy("Grace") : w.picture();
    const std::string linus = w.copy("Linus");
    // Makes the batch wait before its first paste, which opens the gap in which the person's own
    // ⌘V can take "Ada".
    w.justPasted();

    w.pasting.pasteAllTriggered();
    w.desktop.runUntilIdle();
    if (c.personPastesDuringTheWait) w.personPastes();  // takes Ada
    const std::vector<std::string> expectedIds =
        c.personPastesDuringTheWait ? std::vector{middle, linus} : std::vector{ada, middle, linus};
    // The picture adds nothing to the text field, so item by item gives "AdaLinus", or "Linus"
    // once the person has taken "Ada". The field is empty of the person's paste because that one
    // is not typed into it here.
    const std::string expected =
        c.merged ? w.joined(expectedIds) : (c.personPastesDuringTheWait ? "Linus" : "AdaLinus");
    w.pass(5s);

    EXPECT_EQ(w.pasted(), expected);
    EXPECT_TRUE(w.waiting().empty());
    // A merged batch is one paste however many copies it holds. Item by item sends one for each
    // copy left: three, or two when the person took the first.
    EXPECT_EQ(w.sentVia().size(), c.merged ? 1u : expectedIds.size());
    EXPECT_EQ(w.sentVia().front(), c.merged ? "pasteAll" : "batch");
    EXPECT_FALSE(w.commandNotice());
    EXPECT_FALSE(w.batchRuns());
    EXPECT_EQ(callsOf(w.flow.calls, "updateHUD"), w.sentVia().size());
  }
}

// Text waiting for the Finder is refused, but files are what it takes. Both files must reach the
// pasteboard as items of their own, each leading with its file address, and not as one merged
// text.
TEST(FlowPasting, PasteAllOfFilesIntoTheFinderPastesThemAsFiles) {
  Pasting w;
  using Kind = platform::FileStatus::Kind;
  w.desktop.fileProbe().put("/private/tmp", {.status = {.kind = Kind::Folder, .device = 1}});
  for (const char* path : {"/private/tmp/a.txt", "/private/tmp/b.txt"}) {
    w.desktop.fileProbe().put(path, {.status = {.kind = Kind::Regular, .device = 1}});
    const std::string address = kit::FileURL::address(path);
    w.copy({{"public.file-url", std::vector<uint8_t>(address.begin(), address.end())}});
  }
  w.paste.bringToFront("com.apple.finder", "Finder");

  w.pasting.pasteAllTriggered();
  w.pass(1s);

  EXPECT_EQ(w.sentVia(), std::vector<std::string>{"pasteAll"});
  EXPECT_TRUE(w.waiting().empty());
  const auto items = w.paste.board.itemTypes().value_or(PasteboardWriter::Reading{});
  // An unreadable pasteboard becomes an empty list above and fails here. The assertion has to stop
  // the test, because the next line reads the first item.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].front(), "public.file-url");
}

TEST(FlowPasting, ItemByItemPausesBetweenCopiesAndStopsWhenTheTargetLeaves) {
  Pasting w;
  w.copy("Ada");
  w.picture();
  w.copy("Linus");
  w.pasting.pasteAllTriggered();
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.pasted(), "Ada");
  // One millisecond short of the 350 ms pause, so a second paste by now would mean the pause was
  // cut short.
  w.pass(349ms);  // the default pause
  EXPECT_EQ(w.sentVia().size(), 1u);
  // The target changes during the pause. The batch notices before its second paste and stops,
  // leaving the picture and "Linus" waiting, hence the two copies expected below.
  w.desktop.textApps().launch("Mail", {"To"});
  w.pass(1s);

  EXPECT_EQ(w.sentVia().size(), 1u);
  EXPECT_EQ(w.commandNotice(), Notice(Notice::batchStopped));
  EXPECT_EQ(w.waiting().size(), 2u);
  EXPECT_FALSE(w.batchRuns());
}

TEST(FlowPasting, AStoredPauseTooLongForATimerStillPausesItemByItem) {
  // Each of these once overflowed on its way to nanoseconds and pasted with no
  // pause at all; each is now held at the longest pause the settings allow.
  for (const int64_t stored : {std::numeric_limits<int64_t>::max(), int64_t{10'000'000'000'000},
                               int64_t{1'000'000'000'000}}) {
    SCOPED_TRACE(stored);
    Pasting w;
    AppSettings settings = w.settingsStore.settings();
    settings.pasteDelayMilliseconds = stored;
    w.settingsStore.setSettings(settings);
    w.copy("Ada");
    w.picture();
    w.copy("Linus");
    w.pasting.pasteAllTriggered();
    // Long enough for a batch without pauses to finish, so finding only "Ada" pasted shows that
    // the pause is in force.
    w.pass(5s);
    EXPECT_EQ(w.pasted(), "Ada");
    EXPECT_EQ(w.waiting().size(), 2u);

    // Three copies have two pauses between them, so twice the longest pause is enough for the
    // picture and then "Linus" to go out.
    w.pass(std::chrono::milliseconds(2 * AppSettings::maxPasteDelayMs));
    EXPECT_EQ(w.pasted(), "AdaLinus");
    EXPECT_TRUE(w.waiting().empty());
  }
}

TEST(FlowPasting, OnlyOneBatchRunsAtATime) {
  Pasting w;
  w.copy("Ada");
  w.copy("Grace");
  // Holds the first batch in its settle wait, so it is still running when the other two are asked
  // for. Those must return without a notice and without adding a paste.
  w.justPasted();
  w.pasting.pasteAllTriggered();
  EXPECT_TRUE(w.batchRuns());
  EXPECT_FALSE(w.batchIsShaped());
  w.pasting.pasteAllTriggered();
  w.pasting.pasteAll(kit::PasteShape::lines);
  w.pass(1s);

  EXPECT_EQ(w.sentVia(), std::vector<std::string>{"pasteAll"});
  EXPECT_FALSE(w.commandNotice());
  EXPECT_TRUE(w.bar.notices.empty());
}

// The batch state must already say Paste All As right after the call, before the clock moves, and
// be cleared once the paste is over.
TEST(FlowPasting, PasteAllAsPastesTheShapeAndTellsTheBarTheFlowIsDone) {
  Pasting w;
  w.copy("Ada");
  w.copy("Grace");
  w.pasting.pasteAll(kit::PasteShape::withCommas);
  EXPECT_TRUE(w.batchIsShaped());
  w.pass(1s);

  EXPECT_EQ(w.pasted(), "Ada, Grace");
  EXPECT_TRUE(w.waiting().empty());
  EXPECT_EQ(w.sentVia(), std::vector<std::string>{"pasteAllAs"});
  const auto shaped = w.paste.events("shape.paste");
  ASSERT_EQ(shaped.size(), 1u);
  // The journal holds its values as text, so the count of two copies is compared as "2" and the
  // flag as "true".
  EXPECT_EQ(shaped[0].fields,
            (kit::Journal::Fields{{"shape", "withCommas"}, {"copies", "2"}, {"sent", "true"}}));
  EXPECT_EQ(callsOf(w.bar.calls, "allPasted"), 1u);
  EXPECT_FALSE(w.batchIsShaped());
  EXPECT_FALSE(w.batchRuns());
}

// A shape is all or nothing: the picture keeps "Ada" from being pasted too, and both copies go on
// waiting. The reason is said on the bar only, so the command slot stays empty.
TEST(FlowPasting, PasteAllAsOfAPictureSaysNothingWasPasted) {
  Pasting w;
  w.copy("Ada");
  w.picture();
  w.pasting.pasteAll(kit::PasteShape::lines);
  w.pass(1s);

  EXPECT_EQ(w.barTitles(), std::vector<std::string>{"Nothing was pasted"});
  EXPECT_EQ(w.bar.notices[0].shorter, "A shape is made of text, and a file or a picture waits.");
  EXPECT_FALSE(w.commandNotice());
  EXPECT_EQ(w.waiting().size(), 2u);
}

// Runs the seven rows against both ways of starting a batch, fourteen worlds in all, so that Paste
// All and Paste All As keep the same refusals.
TEST(FlowPasting, BatchesRefuseWithTheirNotices) {
  using Start = std::function<void(FlowPasting&)>;
  const std::pair<const char*, Start> starts[] = {
      {"Paste All", [](FlowPasting& p) { p.pasteAllTriggered(); }},
      {"Paste All As", [](FlowPasting& p) { p.pasteAll(kit::PasteShape::lines); }}};
  struct Case {
    const char* name;
    std::function<void(Pasting&)> before;
    std::optional<Notice> notice;
  } cases[] = {
      {"Flow off", [](auto& w) { w.store.setOn(false); }, Notice::flowOff},
      {"nothing waits", [](auto& w) { w.personPastes(); }, Notice::nothingToPaste},
      {"no Accessibility", [](auto& w) { w.desktop.system().setAccessibility(false); },
       Notice::pasteNeedsAccessibility},
      {"this application in front",
       [](auto& w) { w.desktop.workspace().activate(w.desktop.workspace().ownPid()); },
       Notice::noPasteTarget},
      {"the Finder in front, text waiting",
       [](auto& w) { w.paste.bringToFront("com.apple.finder", "Finder"); },
       Notice::finderWouldMakeAFile},
      {"Destination Mode fills", [](auto& w) { w.destinations.fillIsOn = true; }, std::nullopt},
      {"a Fill Forward run holds the Flow", [](auto& w) { w.destinations.runElsewhere = true; },
       std::nullopt},
  };
  for (const auto& [startName, start] : starts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(startName) + ": " + c.name);
      Pasting w;
      w.copy("Ada");
      c.before(w);
      start(w.pasting);
      w.pass(1s);
      EXPECT_EQ(w.commandNotice(), c.notice);
      EXPECT_TRUE(w.sentVia().empty());
      EXPECT_FALSE(w.batchRuns());
      // Only the Finder refusal leaves this journal entry, and it leaves exactly one.
      EXPECT_EQ(w.paste.events("paste.finder").size(),
                c.notice == Notice(Notice::finderWouldMakeAFile) ? 1u : 0u);
    }
  }
}

// Starting from our own menu means our application is in front, so the earlier one must come back
// before anything is pasted. The rows differ in how it returns: after 300 ms, never, or at once
// but only briefly.
TEST(FlowPasting, PasteAllFromTheMenuBringsTheLastApplicationBackFirst) {
  struct Case {
    const char* name;
    std::optional<platform::Nanoseconds> latency;
    bool leavesAtOnce = false;
    std::optional<Notice> notice;
  } cases[] = {
      {"it comes back and stays", 300ms, false, std::nullopt},
      {"it never comes back", std::nullopt, false, Notice::targetNotActivated},
      {"it comes back and leaves again", 0ms, true, Notice::targetLostFocus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pasting w;
    w.copy("Ada");
    w.desktop.workspace().activate(w.desktop.workspace().ownPid());
    w.desktop.application().setActive(true);
    w.desktop.runUntilIdle();
    // Set after our own activation has settled, so the delay applies only to bringing the other
    // application back.
    w.desktop.workspace().setActivationLatency(c.latency);

    w.pasting.pasteAllTriggeredFromUI();
    // Our application hides within the call itself, before the clock moves.
    EXPECT_TRUE(w.desktop.application().hidden());
    if (c.leavesAtOnce) {
      w.pass(60ms);  // seen in front, not yet long enough
      w.desktop.workspace().activate(w.desktop.workspace().ownPid());
    }
    w.pass(2s);

    // The return is asked for once in each row, also when the application never comes.
    EXPECT_EQ(w.desktop.workspace().activationsIgnoringOthersAsked().size(), 1u);
    EXPECT_EQ(w.commandNotice(), c.notice);
    EXPECT_EQ(w.pasted(), c.notice ? "" : "Ada");
  }
}

}  // namespace
}  // namespace tavilune::app
