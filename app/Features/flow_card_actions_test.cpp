// The card and pile actions over a real engine and feedback on the stepped
// simulated desktop: which follow-up each change runs, what a run holding the
// Flow keeps from changing, and the refusals and notices of the actions.
#include "app/Features/flow_card_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/testing/flow_world.h"
#include "kit/Paste/file_url.h"

namespace tavilune::app {
namespace {

using testing::FlowWorld;

// Matches a whole logged line, not a part of it: "updateHUD" alone would not find "updateHUD
// true".
bool has(const CallLog& log, const std::string& line) {
  return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
}

// Adds to the Flow world a folder with three files, the four hooks the actions require, and
// counters for what the hooks were asked. The files exist in the simulated probe, so a test makes
// one go missing by removing it there.
struct CardWorld : FlowWorld {
  CardWorld() {
    desktop.fileProbe().put("/tmp", {.status = {.kind = Kind::Folder, .device = 1}});
    for (auto path : {"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt"}) {
      desktop.fileProbe().put(path, {.status = {.kind = Kind::Regular, .device = 1}});
    }
  }
  using Kind = platform::FileStatus::Kind;

  // All four are set because the constructor checks for each. They record the call where a test
  // needs it and pass the work to the world's own store, files and pasteboard.
  FlowCardActions::Hooks hooks() {
    return {.forgetThePreviousFlowInTime = [this] { ++forgetTimers; },
            .addDropped =
                [this](const FlowModel::Reading& reading, const core::SourceData& source,
                       std::string_view origin) {
                  // Noted before the store decides, so a copy the engine turns away still leaves
                  // its origin here.
                  dropOrigins.emplace_back(origin);
                  // The hook answers true for a Captured event alone; a report with no event, or
                  // with another one, counts as not kept.
                  const core::CopyReport report = store.observeCopy(reading, false, source);
                  return report.event &&
                         std::holds_alternative<core::flow_event::Captured>(*report.event);
                },
            .missingFile = [this](const auto& reps) { return paste.files.missingFile(reps); },
            .putPlainString = [this](std::string_view text) {
              // A busy pasteboard answers false without touching the board, as a lock that stayed
              // taken would.
              return pasteboardBusy ? false : putPlainString(paste.board, paste.access, text);
            }};
  }
  // Made on first use and then kept, so the calls of one test go to the same object.
  FlowCardActions& actions() {
    if (!made) made = std::make_unique<FlowCardActions>(services, flow, hooks());
    return *made;
  }
  // Puts one file address per path into a single reading, so several files join the Flow as one
  // copy. Its source is what the copied path is later expected to carry.
  std::string fileCopy(std::vector<std::string> paths) {
    FlowModel::Reading reading;
    for (const auto& path : paths) {
      const std::string address = kit::FileURL::address(path);
      reading.push_back({"public.file-url", {address.begin(), address.end()}});
    }
    return copy(reading, core::SourceData{.app = "com.example.files", .name = "Files", .page = std::nullopt});
  }
  bool commandNoticeShown() const {
    return feedback.shown().value().contains(Notice::Slot::command);
  }
  // Reads the plain text of the first pasteboard item; no item, no such type and an empty string
  // all come back as an empty string.
  std::string clipboardText() {
    auto bytes = paste.board.data(0, core::kUtf8PlainText);
    return bytes && *bytes ? std::string((*bytes)->begin(), (*bytes)->end()) : std::string();
  }

  int forgetTimers = 0;
  bool pasteboardBusy = false;
  std::vector<std::string> dropOrigins;
  // Declared last and so destroyed first, while the services and the flow it refers to are still
  // alive.
  std::unique_ptr<FlowCardActions> made;
};

// Runs each action once on the same Flow and compares four effects: the command notice cleared,
// the destinations pruned, a save scheduled and the bar updated. An action that needs other
// follow-up steps has to change its row here too.
TEST(FlowCardActions, EachChangeRunsItsFollowUp) {
  struct Case {
    std::string name;
    std::function<void(CardWorld&, const std::vector<std::string>& ids)> act;
    // What is expected afterwards, in the order the checks below read it.
    bool clearsNotice, prunes, saves, updatesBar;
  };
  const Case cases[] = {
      {"startOver", [](CardWorld& w, auto&) { w.actions().startOver(); }, true, true, true, true},
      {"reverseOrder", [](CardWorld& w, auto&) { w.actions().reverseOrder(); }, true, false, true,
       true},
      {"back", [](CardWorld& w, auto&) { w.actions().back(); }, false, false, true, true},
      {"remove", [](CardWorld& w, auto& ids) { w.actions().removeSequenceEntry(ids[2]); }, false,
       true, true, true},
      {"split", [](CardWorld& w, auto& ids) { w.actions().splitEntry(ids[3], ","); }, true, true,
       true, true},
      {"reorder", [](CardWorld& w, auto& ids) { w.actions().reorderEntry(ids[3], 1); }, false,
       false, true, true},
      {"setAsNext",
       [](CardWorld& w, auto& ids) { EXPECT_EQ(w.actions().setAsNext(ids[3]), std::nullopt); },
       false, false, true, true},
      {"draggedOut", [](CardWorld& w, auto& ids) { w.actions().draggedOut(ids[2], true); }, true,
       true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no call, notice or pending save carries over from the case
    // before.
    CardWorld w;
    w.flowOn();
    const std::vector<std::string> ids = {w.copy("a"), w.copy("b"), w.copy("c"), w.copy("d,e")};
    // With "a" consumed, Start Over and Back have a copy to bring back, while ids[2] and ids[3]
    // still wait for the cases that act on one copy.
    w.store.consumeNext();
    // A notice must be up beforehand, or its absence afterwards would not show that the action
    // cleared it.
    w.feedback.setShown(Notice::Slot::command, Notice(Notice::itemGone));

    c.act(w, ids);

    EXPECT_EQ(!w.commandNoticeShown(), c.clearsNotice);
    EXPECT_EQ(has(w.destinations.calls, "prune"), c.prunes);
    EXPECT_EQ(w.session.hasPendingSave(), c.saves);
    EXPECT_EQ(has(w.flow.calls, "updateHUD true"), c.updatesBar);
  }
}

// Goes through both ways a run can hold the Flow, a fill and a Fill Forward, and calls every
// command as if it could succeed, so that the run is what keeps it from acting.
TEST(FlowCardActions, ARunHoldingTheFlowKeepsEveryCommandFromChangingIt) {
  for (const bool fillForward : {false, true}) {
    CardWorld w;
    w.flowOn();
    // The second copy holds a comma, so the split below would have something to do.
    const std::string a = w.copy("a"), b = w.copy("b,c");
    // Carries a page, without which addItsLink would do nothing even with no run going on.
    w.copy("https://example.com/x", core::SourceData{.app = "s", .name = "S", .page = "https://p"});
    (fillForward ? w.destinations.runElsewhere : w.destinations.fillIsOn) = true;
    const std::vector<std::string> before = w.waiting();
    const size_t events = w.kinds().size();

    w.actions().startOver();
    w.actions().reverseOrder();
    w.actions().back();
    w.actions().clearSequence();
    w.actions().removeSequenceEntry(a);
    w.actions().splitEntry(b, ",");
    w.actions().reorderEntry(b, 0);
    w.actions().draggedOut(a, true);
    w.actions().addItsLink(w.store.views().back().id);
    // Asks for the opposite of the current value, since setting the same value returns early
    // whether or not a run holds the Flow.
    w.actions().setPlainText(true);

    EXPECT_EQ(w.waiting(), before);
    EXPECT_FALSE(w.store.plainText());
    // No bar update and no prune: the refused commands return before their follow-up.
    EXPECT_TRUE(w.flow.calls.empty());
    EXPECT_TRUE(w.destinations.calls.empty());
    // Only the drag journals, as it ends whatever runs.
    EXPECT_EQ(w.kinds().size(), events + 1);
    EXPECT_EQ(w.events("pile.dragOut").at(0).fields.at("taken"), "true");
    // Asked after the journal was counted. Unlike the commands above it answers the caller, and
    // its refusal names the run that holds the order.
    EXPECT_EQ(w.actions().setAsNext(b),
              kit::Refusal::notMovedWhileRunning(fillForward ? kit::FlowRun::fillForward
                                                             : kit::FlowRun::fill));
  }
}

// Walks through the refusals of setAsNext on one Flow, each step setting up the state for the
// next, so the order of the steps matters.
TEST(FlowCardActions, SetAsNextSaysWhyTheCopyDidNotMove) {
  CardWorld w;
  w.flowOn();
  const std::string a = w.copy("a"), b = w.copy("b"), c = w.copy("c");
  EXPECT_EQ(w.actions().setAsNext(a), kit::Refusal(kit::Refusal::alreadyNext));

  // A batch holds the order, even of the copy already next.
  w.runABatch(true);
  EXPECT_EQ(w.actions().runHoldingTheNextCopy(), kit::FlowRun::pasteAllAs);
  // The same copy was refused as alreadyNext a moment ago; with a batch running, the batch is the
  // reason given.
  EXPECT_EQ(w.actions().setAsNext(a), kit::Refusal::notMovedWhileRunning(kit::FlowRun::pasteAllAs));
  w.flow.setBatch(kit::FlowRun::pasteAll);
  EXPECT_EQ(w.actions().setAsNext(c), kit::Refusal::notMovedWhileRunning(kit::FlowRun::pasteAll));
  w.flow.setBatch(std::nullopt);
  // Lets the batch's remaining work finish, after which no run holds the next copy.
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.actions().runHoldingTheNextCopy(), std::nullopt);

  w.store.consumeNext();
  EXPECT_EQ(w.actions().setAsNext(a), kit::Refusal(kit::Refusal::notMovedNoLongerWaits));
  // Preparing a paste takes "b" as the copy on its way, and from then on moving "c" ahead of it is
  // refused.
  ASSERT_TRUE(std::holds_alternative<PasteFlowStore::PreparedPaste>(w.store.prepareNextPaste(false)));
  EXPECT_EQ(w.actions().setAsNext(c), kit::Refusal(kit::Refusal::notMovedPasteOnItsWay));
  EXPECT_FALSE(w.session.hasPendingSave());
  // "a" left because it was consumed; the refusals themselves changed neither the order nor the
  // saved session.
  EXPECT_EQ(w.waiting(), (std::vector<std::string>{"b", "c"}));
  (void)b;
}

// Starting over makes everything wait again, so a Flow that was off is turned on through the flow
// model, and the bar says what happened.
TEST(FlowCardActions, StartOverWhileOffTurnsTheFlowOnAndSaysSo) {
  CardWorld w;
  w.flowOn();
  w.copy("a");
  w.store.consumeNext();
  w.flowOn(false);

  w.actions().startOver();

  EXPECT_TRUE(has(w.flow.calls, "setFlowMode true"));
  EXPECT_EQ(w.bar.remarks, (std::vector<std::string>{"Start Over: everything waits again."}));
  const auto started = w.events("flow.startOver").at(0).fields;
  EXPECT_EQ(started.at("started"), "true");
  // Counted after the change: the one consumed copy waits again, so 1 and not 0.
  EXPECT_EQ(started.at("pending"), "1");
}

// An empty Flow has nothing to start over or reverse. Both commands write their journal entry
// before looking at the result, then return without follow-up or remark.
TEST(FlowCardActions, RefusedStartOverAndReverseOnlyJournal) {
  CardWorld w;
  w.flowOn();
  w.actions().startOver();
  w.actions().reverseOrder();
  EXPECT_EQ(w.events("flow.startOver").at(0).fields.at("started"), "false");
  EXPECT_EQ(w.events("flow.reverse").at(0).fields.at("reversed"), "false");
  EXPECT_TRUE(w.flow.calls.empty());
  EXPECT_TRUE(w.bar.remarks.empty());
  EXPECT_FALSE(w.session.hasPendingSave());
}

// The save depends on whether a copy came back, but the bar update does not.
TEST(FlowCardActions, BackWithNothingBehindSavesNothingButUpdatesTheBar) {
  CardWorld w;
  w.flowOn();
  w.copy("a");
  w.actions().back();
  EXPECT_FALSE(w.session.hasPendingSave());
  EXPECT_EQ(w.flow.calls.lines(), (std::vector<std::string>{"updateHUD true"}));
}

// An empty Flow still loses the kept clipboard, the pending save and the session file; the journal
// entry, the bar's offer and the forget timer need a Flow that was really put aside.
TEST(FlowCardActions, ClearFlowPutsItAsideAndForgetsTheKeptClipboardAndTheFile) {
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty" : "two copies");
    CardWorld w;
    w.flowOn();
    w.store.rememberClipboard({{"public.utf8-plain-text", {'k'}}});
    if (!empty) {
      w.copy("a");
      w.copy("b");
    }
    // Leaves a save pending on purpose: were it not cancelled, running the desktop until idle
    // would write the session file again after it was cleared.
    w.session.saveSoon();

    w.actions().clearSequence();
    w.desktop.runUntilIdle();

    EXPECT_TRUE(w.store.stash().empty());
    EXPECT_FALSE(w.session.hasPendingSave());
    EXPECT_FALSE(w.sessionStore.hasPersistedSession());
    EXPECT_EQ(w.destinations.calls.lines(), (std::vector<std::string>{"leave flowCleared"}));
    EXPECT_EQ(w.flow.calls.lines(), (std::vector<std::string>{"updateHUD true"}));
    EXPECT_EQ(w.events("flow.clear").size(), empty ? 0u : 1u);
    EXPECT_EQ(w.forgetTimers, empty ? 0 : 1);
    if (!empty) {
      EXPECT_EQ(w.events("flow.clear").at(0).fields,
                (kit::Journal::Fields{{"kept", "2"}, {"waiting", "2"}}));
      EXPECT_EQ(w.bar.calls.last(), "flowCleared 2 2");
      EXPECT_TRUE(w.waiting().empty());
    }
  }
}

// The separator does not occur in the text, so nothing is split: the notice goes to the command
// slot and once to the bar, and no follow-up runs.
TEST(FlowCardActions, ACopyNotSplitIsSaidOnTheBar) {
  CardWorld w;
  w.flowOn();
  const std::string a = w.copy("no separator here");
  w.actions().splitEntry(a, ";");
  EXPECT_EQ(w.feedback.shown().value().at(Notice::Slot::command),
            Notice::itemNotSplit(w.settingsStore.settings().maxItems));
  EXPECT_EQ(w.bar.notices.size(), 1u);
  EXPECT_TRUE(w.flow.calls.empty());
}

TEST(FlowCardActions, ADragStartsOnlyWithACopyWhoseFilesAreThere) {
  CardWorld w;
  w.flowOn();
  const std::string text = w.copy("a");
  const std::string files = w.fileCopy({"/tmp/a.txt", "/tmp/b.txt"});
  w.runABatch(false);  // a drag may start while a batch runs

  ASSERT_TRUE(w.actions().dragPayload(text));
  // An unknown id gives no payload and says so in the command slot.
  EXPECT_EQ(w.actions().dragPayload("unknown"), std::nullopt);
  EXPECT_EQ(w.feedback.shown().value().at(Notice::Slot::command), Notice(Notice::itemGone));
  ASSERT_TRUE(w.actions().dragPayload(files));
  // One missing file out of two is enough to refuse the whole drag, and the notice names that
  // file.
  w.desktop.fileProbe().remove("/tmp/b.txt");
  EXPECT_EQ(w.actions().dragPayload(files), std::nullopt);
  EXPECT_EQ(w.feedback.shown().value().at(Notice::Slot::command),
            Notice::fileUnavailable("b.txt"));
}

// Four drags are journalled but one changes the Flow: "b" is first let go untaken, "a" is already
// consumed, one id is unknown, and at last "b" is taken while it waits.
TEST(FlowCardActions, ADragOutCountsAsAPasteOnlyWhenTakenOfAWaitingCopy) {
  CardWorld w;
  w.flowOn();
  const std::string a = w.copy("a"), b = w.copy("b");
  w.actions().draggedOut(b, false);
  w.store.consumeNext();
  w.actions().draggedOut(a, true);
  w.actions().draggedOut("unknown", true);
  EXPECT_TRUE(w.flow.calls.empty());
  EXPECT_EQ(w.waiting(), (std::vector<std::string>{"b"}));

  w.actions().draggedOut(b, true);
  EXPECT_TRUE(w.waiting().empty());
  std::vector<std::string> dragged;
  for (const auto& event : w.events("pile.dragOut")) {
    dragged.push_back(event.fields.at("taken") + " " + event.fields.at("kind"));
  }
  // The consumed copy still shows its kind because it stays in the Flow; the unknown id is
  // recorded as gone.
  EXPECT_EQ(dragged, (std::vector<std::string>{"false text", "true text", "true gone", "true text"}));
}

// With the Flow off the paths go straight to the clipboard, one per line, and no copy joins the
// Flow.
TEST(FlowCardActions, CopyFilePathPutsThePathsOnTheClipboardWhileTheFlowIsOff) {
  CardWorld w;
  w.flowOn();
  const std::string files = w.fileCopy({"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt"});
  w.flowOn(false);

  w.actions().copyFilePath(files);

  EXPECT_EQ(w.clipboardText(), "/tmp/a.txt\n/tmp/b.txt\n/tmp/c.txt");
  EXPECT_EQ(w.events("card.copyFilePath").at(0).fields,
            (kit::Journal::Fields{{"files", "3"}, {"flow", "false"}}));
  EXPECT_TRUE(w.flow.copies.empty());

  w.pasteboardBusy = true;
  w.actions().copyFilePath(files);
  // A failed write journals this single field, without the file count or the Flow's state.
  EXPECT_EQ(w.events("card.copyFilePath").back().fields,
            (kit::Journal::Fields{{"written", "false"}}));
}

// With the Flow on, the paths join as a plain text copy with the file copy's source, and the
// pasteboard is left as it was, which the unchanged change count shows.
TEST(FlowCardActions, CopyFilePathWhileTheFlowIsOnJoinsItAsACopy) {
  CardWorld w;
  w.flowOn();
  const std::string files = w.fileCopy({"/tmp/a.txt", "/tmp/b.txt"});
  const int64_t change = w.paste.board.changeCount();

  w.actions().copyFilePath(files);

  EXPECT_EQ(w.paste.board.changeCount(), change);
  ASSERT_EQ(w.flow.copies.size(), 1u);
  const auto& [reading, source] = w.flow.copies[0];
  ASSERT_EQ(reading.size(), 1u);
  EXPECT_EQ(reading[0].first, "public.utf8-plain-text");
  EXPECT_EQ(std::string(reading[0].second.begin(), reading[0].second.end()),
            "/tmp/a.txt\n/tmp/b.txt");
  EXPECT_EQ(source, (core::SourceData{.app = "com.example.files", .name = "Files", .page = std::nullopt}));

  w.desktop.fileProbe().remove("/tmp/a.txt");
  w.actions().copyFilePath(files);
  EXPECT_EQ(w.feedback.shown().value().at(Notice::Slot::command),
            Notice::fileUnavailable("a.txt"));
  // Still the copy from the first call: a missing file stops the command before anything joins.
  EXPECT_EQ(w.flow.copies.size(), 1u);
}

TEST(FlowCardActions, AFileReferenceIsResolvedToItsPathBeforeUse) {
  CardWorld w;
  w.flowOn();
  // A file browser's copy names its second file by reference.
  const std::string reference = w.desktop.workspace().fileReference("/tmp/b.txt");
  const std::string files = w.fileCopy({"/tmp/a.txt", reference});
  // Off, so that copyFilePath writes to the clipboard, where the resolved paths can be read back.
  w.flowOn(false);

  EXPECT_EQ(w.actions().files(files), (std::vector<std::string>{"/tmp/a.txt", "/tmp/b.txt"}));
  w.actions().copyFilePath(files);
  EXPECT_EQ(w.clipboardText(), "/tmp/a.txt\n/tmp/b.txt");

  // The referenced file gone: said by its name, as any missing file.
  w.desktop.fileProbe().remove("/tmp/b.txt");
  EXPECT_EQ(w.actions().files(files), std::nullopt);
  EXPECT_EQ(w.feedback.shown().value().at(Notice::Slot::command),
            Notice::fileUnavailable("unknown file"));
}

TEST(FlowCardActions, AddItsLinkPutsThePageRightAfterItsCopy) {
  CardWorld w;
  w.flowOn();
  const core::SourceData site{.app = "com.example.browser", .name = "Browser", .page = "https://a.example"};
  const std::string withPage = w.copy("quote", site);
  const std::string without = w.copy("plain");
  w.copy("last");

  // This copy has no page, so the command ends without a journal entry or a call to addDropped;
  // the single origin recorded further down bears that out.
  w.actions().addItsLink(without);
  EXPECT_TRUE(w.events("card.addItsLink").empty());

  w.actions().addItsLink(withPage);
  // The engine adds the link at the end, and it is then moved up to stand right behind "quote".
  EXPECT_EQ(w.waiting(), (std::vector<std::string>{"quote", "https://a.example", "plain", "last"}));
  EXPECT_EQ(w.dropOrigins, (std::vector<std::string>{"drop"}));
  EXPECT_EQ(w.events("card.addItsLink").at(0).fields.at("kept"), "true");

  // The last copy's link stays where the engine put it: after it.
  const std::string page = w.copy("tail", site);
  w.actions().addItsLink(page);
  EXPECT_EQ(w.waiting().back(), "https://a.example");
}

// The place has to be looked up after the link joined. In a Flow of three, adding the link drops
// "oldest" and leaves quote, after, link; "quote" went from position 1 to 0, so the link belongs
// at 1. The earlier position would have left it last, at 2.
TEST(FlowCardActions, AddItsLinkFindsItsCopyAgainWhenAFullFlowDroppedTheOldest) {
  CardWorld w;
  core::SettingsData settings = w.store.engineSettings();
  settings.max_items = 3;
  settings.full_behavior = core::FullBehaviorKind::DropOldest;
  w.store.updateSettings(settings);
  w.flowOn();
  const core::SourceData site{.app = "b", .name = "B", .page = "https://a.example"};
  w.copy("oldest");
  const std::string quote = w.copy("quote", site);
  w.copy("after");

  w.actions().addItsLink(quote);

  EXPECT_EQ(w.waiting(), (std::vector<std::string>{"quote", "https://a.example", "after"}));
}

TEST(FlowCardActions, ATextSwitchSetToWhatItIsChangesNothing) {
  CardWorld w;
  w.flowOn();
  // Join Lines is already off, so this returns before the store, the journal or a save is reached.
  w.actions().setJoinLines(false);
  EXPECT_TRUE(w.events("flow.joinLines").empty());
  EXPECT_FALSE(w.session.hasPendingSave());

  w.actions().setJoinLines(true);
  w.actions().setPlainText(true);
  EXPECT_TRUE(w.store.joinLines());
  EXPECT_TRUE(w.store.plainText());
  EXPECT_EQ(w.events("flow.plainText").at(0).fields.at("on"), "true");
  EXPECT_TRUE(w.session.hasPendingSave());
  EXPECT_TRUE(w.flow.calls.empty());  // the pile follows the switches itself
}

}  // namespace
}  // namespace tavilune::app
