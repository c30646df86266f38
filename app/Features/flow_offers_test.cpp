// The offers over a real engine and feedback on the stepped simulated
// desktop: Copy All as One Row in each tier, the proposal after a copy, keeping
// a copy as items or records and their refusals, the record actions and the
// board of a records run.
#include "app/Features/flow_offers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/flow_world.h"

namespace tavilune::app {
namespace flow_offers_test {
namespace {

using testing::FlowWorld;

constexpr const char* fiveLines = "Milk\nEggs\nBread\nTea\nJam";
// Three lines with two columns; with the first row as names they make 2 records of 2 fields.
constexpr const char* table = "Name\tMail\nAnn\tann@x\nBo\tbo@y";

// Compares whole lines, arguments included, so "setFlowMode true" does not match a call with
// false.
bool has(const CallLog& log, const std::string& line) {
  return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
}

// A world with the monitor started and the Flow on, so that copies made by a test join at once.
// The desktop runs until idle before the Flow goes on, which keeps work queued by the start out of
// what a test looks at.
struct OfferWorld : FlowWorld {
  OfferWorld() {
    paste.monitor->start();
    paste.monitor->rememberExisting();
    desktop.runUntilIdle();
    flowOn();
  }
  // Made on first use and then kept. The hook reads the proposals field at each call, so a test
  // can change it at any time.
  FlowOffers& offers() {
    if (!made) {
      made = std::make_unique<FlowOffers>(
          services, flow, FlowOffers::Hooks{.makesProposals = [this] { return proposals; }});
    }
    return *made;
  }
  // Changes one value in a copy of the engine's settings and hands the whole back, so the other
  // settings stay as they were.
  void limit(uint64_t maxItems) {
    core::SettingsData settings = store.engineSettings();
    settings.max_items = maxItems;
    store.updateSettings(settings);
  }
  // Both the answer and the bytes inside it may be missing; either gives an empty string, the same
  // as an empty text would.
  std::string clipboardText() {
    auto bytes = paste.board.data(0, core::kUtf8PlainText);
    return bytes && *bytes ? std::string((*bytes)->begin(), (*bytes)->end()) : std::string();
  }
  // Pastes the next copy, as ⌘V would.
  void pasteOne() {
    // Begins and commits on the store alone, without the paste paths of the Flow model. A failed
    // ASSERT leaves only this helper: the test is marked as failed, but its caller goes on.
    auto ticket = store.beginPaste();
    ASSERT_TRUE(ticket);
    store.commitPaste(ticket->tx);
  }

  bool proposals = true;
  // Holds references to the services and the flow of the base, which is destroyed after the
  // members here.
  std::unique_ptr<FlowOffers> made;
};

TEST(FlowOffers, CopyAllAsOneRowRefusesWhatCannotBeARow) {
  struct Case {
    std::string name;
    std::function<void(OfferWorld&)> setUp;
    std::string reason, message;
  };
  const Case cases[] = {
      {"nothing waits", [](OfferWorld&) {}, "nothingWaits", "No copy waits in the Flow."},
      {"a picture waits",
       [](OfferWorld& w) {
         // The text alone could be a row; one picture beside it is enough to refuse the whole.
         w.copy("a");
         w.copy({{"public.png", {0x89, 'P', 'N', 'G'}}});
       },
       "notText", "A row is made of text, and a file or a picture waits."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferWorld w;
    c.setUp(w);
    // Taken after the set-up, as the copies made there may raise the count; the same number
    // afterwards shows that the refusal came before any write.
    const int64_t change = w.paste.board.changeCount();
    w.offers().copyAllAsOneRow();
    EXPECT_EQ(w.events("row.refused").at(0).fields.at("reason"), c.reason);
    ASSERT_EQ(w.bar.notices.size(), 1u);
    EXPECT_EQ(w.bar.notices[0], (kit::NotifNotice{.title = "Not copied", .message = c.message}));
    EXPECT_EQ(w.paste.board.changeCount(), change);
    // A refusal leaves before the closing steps, so not even updateHUD is called.
    EXPECT_TRUE(w.flow.calls.empty());
  }
}

TEST(FlowOffers, TheRowGoesToTheEngineOnceOnlyWhenCommandVPastesIt) {
  struct Case {
    std::string name;
    bool flowOn;
    bool inputMonitoring;
    std::string once;
  };
  // The last case has input monitoring but no Flow: the tier alone does not let the row through
  // once, both are needed.
  const Case cases[] = {
      {"commandV tier", true, true, "true"},
      {"Next pastes tier", true, false, "false"},
      {"Flow off", false, true, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferWorld w;
    w.grant(c.inputMonitoring);
    w.copy("Ann");
    w.copy("Paris");
    // Set after the two copies, which joined while the Flow was on. Turning it off leaves them
    // waiting, so all three cases make the same row.
    w.flowOn(c.flowOn);

    w.offers().copyAllAsOneRow();

    EXPECT_EQ(w.clipboardText(), "Ann\tParis");
    // The 9 bytes are "Ann" with 3, the tab with 1 and "Paris" with 5.
    EXPECT_EQ(w.events("row.copied").at(0).fields,
              (kit::Journal::Fields{{"copies", "2"},
                                    {"items", "2"},
                                    {"bytes", "9"},
                                    {"flow", c.flowOn ? "true" : "false"},
                                    {"once", c.once}}));
    EXPECT_EQ(w.waiting(), (std::vector<std::string>{"Ann", "Paris"}));
    EXPECT_EQ(w.flow.calls.lines(), (std::vector<std::string>{"updateHUD true"}));
    // ⌘V lets the row through once; otherwise the row comes back at Flow off.
    EXPECT_EQ(w.store.arming() == core::ArmingKind(core::arming::PassThroughOnce{}),
              c.once == "true");
    // With the Flow on the stash holds the row in both tiers, whether it went through observeCopy
    // or rememberClipboard. With the Flow off neither is called, so the row is not there.
    const auto stash = w.store.stash();
    const bool rowComesBack = !stash.empty() && std::string(stash[0].data.begin(),
                                                             stash[0].data.end()) == "Ann\tParis";
    EXPECT_EQ(rowComesBack, c.flowOn);
    if (c.flowOn) {
      EXPECT_EQ(w.bar.calls.last(), "copyNotKept oneRow");
    } else {
      EXPECT_EQ(w.bar.notices.at(0),
                (kit::NotifNotice{.title = "Copied as one row",
                                  .message = "⌘V pastes it. Your 2 copies still wait."}));
    }
  }
}

TEST(FlowOffers, NothingIsOfferedOrCopiedWhileARunHoldsTheFlow) {
  OfferWorld w;
  const std::string lines = w.copy(fiveLines), grid = w.copy(table);
  // Counted after the copies, so their own journal entries do not matter below.
  const size_t events = w.kinds().size();
  const int64_t change = w.paste.board.changeCount();
  w.runABatch(false);
  // Only this command is tried during a batch, because the others look at runGoesOn alone, which
  // knows nothing of batches.
  w.offers().copyAllAsOneRow();
  // The batch has to end before the loop, otherwise it could be what holds copyAllAsOneRow back
  // there instead of the flags.
  w.flow.setBatch(std::nullopt);
  w.desktop.runUntilIdle();
  for (const bool fillForward : {false, true}) {
    (fillForward ? w.destinations.runElsewhere : w.destinations.fillIsOn) = true;
    w.offers().copyAllAsOneRow();
    w.offers().proposeWhatItReadsAs(lines);
    EXPECT_FALSE(w.offers().keepAsItems(lines));
    EXPECT_FALSE(w.offers().keepAsRecords(grid, true));
    EXPECT_EQ(w.offers().recordsOffer(grid), std::nullopt);
  }
  // A held Flow is a silent no: no journal entry, no clipboard write and no call to the bar,
  // rather than a refusal with words.
  EXPECT_EQ(w.kinds().size(), events);
  EXPECT_EQ(w.paste.board.changeCount(), change);
  EXPECT_TRUE(w.bar.calls.empty());
  EXPECT_EQ(w.waiting().size(), 2u);
}

TEST(FlowOffers, ACopyIsOfferedAsWhatItReadsAs) {
  struct Case {
    std::string name;
    std::string text;
    bool flowOn, proposals;
    std::vector<std::string> bar;
    std::vector<std::string> journal;
  };
  // Only the case with proposals off is journalled without an offer; one value and a Flow that is
  // off leave no entry at all.
  const Case cases[] = {
      {"one value", "Milk", true, true, {}, {}},
      {"five lines", fiveLines, true, true, {"offer items"}, {"items.offer"}},
      {"a table", table, true, true, {"offer records"}, {"records.offer"}},
      {"proposals off", fiveLines, true, false, {}, {"proposal.off"}},
      {"Flow off", table, false, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferWorld w;
    const std::string id = w.copy(c.text);
    // Comes after the copy, so that in the last case the table waits in the Flow and only the mode
    // stops the proposal.
    w.flowOn(c.flowOn);
    w.proposals = c.proposals;
    const size_t before = w.kinds().size();

    w.offers().proposeWhatItReadsAs(id);

    std::vector<std::string> offered;
    // Cuts the last word off each bar line, so "offer items" is compared without what follows it.
    for (const auto& line : w.bar.calls.lines()) offered.push_back(line.substr(0, line.rfind(' ')));
    EXPECT_EQ(offered, c.bar);
    const std::vector<std::string> kinds = w.kinds();
    // Compares only the entries added since before was taken, leaving out those of the set-up.
    EXPECT_EQ(std::vector<std::string>(kinds.begin() + static_cast<long>(before), kinds.end()),
              c.journal);
  }
}

TEST(FlowOffers, TheOffersCarryWhatTheEngineRead) {
  OfferWorld w;
  const std::string lines = w.copy("Milk\n\nEggs"), grid = w.copy(table);
  // itemsOffer passes on the numbers it is given, here 3 items of which 1 is blank, and journals
  // them without asking the store.
  EXPECT_EQ(w.offers().itemsOffer({.id = lines, .kind = kit::ItemsProposal::Kind::cells, .items = 3, .blank = 1}),
            (kit::ItemsOffer{{.id = lines, .kind = kit::ItemsProposal::Kind::cells, .items = 3, .blank = 1}}));
  EXPECT_EQ(w.events("items.offer").at(0).fields,
            (kit::Journal::Fields{{"kind", "cells"}, {"items", "3"}, {"blank", "1"}}));

  // Three lines but two records, because the first line gives the names.
  EXPECT_EQ(w.offers().recordsOffer(grid),
            (kit::RecordsOffer{{.id = grid,
                                .records = 2,
                                .fields = 2,
                                .names = {"Name", "Mail"},
                                .labelled = false,
                                .lines = 3,
                                .blank = 0}}));
  EXPECT_EQ(w.events("records.offer").at(0).fields,
            (kit::Journal::Fields{{"rows", "2"}, {"fields", "2"}, {"named", "true"}, {"labelled", "false"}}));
  // Lines without columns are no table, so there is no offer even though the Flow is on and
  // nothing holds it.
  EXPECT_EQ(w.offers().recordsOffer(lines), std::nullopt);
}

TEST(FlowOffers, KeepAsItemsReplacesTheCopyByItsItems) {
  OfferWorld w;
  const std::string first = w.copy("first");
  const std::string list = w.copy(fiveLines);
  // Put up beforehand, so that its absence after the keep shows that followUp cleared it.
  w.feedback.setShown(Notice::Slot::command, Notice(Notice::itemGone));

  EXPECT_TRUE(w.offers().keepAsItems(list));

  // The five items stand where the list stood, after "first": six copies wait instead of two.
  EXPECT_EQ(w.waiting(), (std::vector<std::string>{"first", "Milk", "Eggs", "Bread", "Tea", "Jam"}));
  EXPECT_EQ(w.bar.remarks, (std::vector<std::string>{"5 lines kept as 5 items."}));
  EXPECT_EQ(w.events("items.kept").at(0).fields,
            (kit::Journal::Fields{{"kind", "lines"}, {"items", "5"}, {"blank", "0"}}));
  // From here on each step of followUp shows its trace: the notice cleared, the destinations
  // pruned, a save pending and the HUD updated.
  EXPECT_FALSE(w.feedback.shown().value().contains(Notice::Slot::command));
  EXPECT_TRUE(has(w.destinations.calls, "prune"));
  EXPECT_TRUE(w.session.hasPendingSave());
  EXPECT_EQ(w.flow.calls.lines(), (std::vector<std::string>{"updateHUD true"}));
  (void)first;
}

TEST(FlowOffers, KeepingRefusedIsSaidUnderItsOwnTitle) {
  struct Case {
    std::string name;
    bool records;
    std::function<std::string(OfferWorld&)> setUp;
    std::string reason, message;
  };
  const Case cases[] = {
      {"items pasted meanwhile", false,
       [](OfferWorld& w) {
         const std::string id = w.copy(fiveLines);
         // Pastes the only copy, so the engine no longer finds it waiting when it is asked to keep
         // it.
         w.pasteOne();
         return id;
       },
       "notSeveral", "That copy is no longer waiting as it was."},
      {"items without room", false,
       [](OfferWorld& w) {
         // The list gives up its own place when it is replaced: 3 places less the one of "a" leave
         // 2, too few for 5 items.
         w.limit(3);
         w.copy("a");
         return w.copy(fiveLines);
       },
       "noRoom", "The copy has 5 items, and the Flow has room for 2."},
      {"records pasted meanwhile", true,
       [](OfferWorld& w) {
         const std::string id = w.copy(table);
         w.pasteOne();
         return id;
       },
       "notATable", "That copy is no longer waiting as it was."},
      {"records without room", true,
       [](OfferWorld& w) {
         // Here 2 places less the one of "a" leave 1. The table counts 4 rows because the call
         // below passes false, so "x,y" is a record and not the names.
         w.limit(2);
         w.copy("a");
         return w.copy("x,y\n1,2\n3,4\n5,6");
       },
       "noRoom", "The table has 4 rows, and the Flow has room for 1."},
      {"locked records", true,
       [](OfferWorld& w) {
         const std::string id = w.copy(table);
         // Locked only after the copy has joined; the table itself could be kept, so the lock
         // alone is the reason.
         w.store.setLocked(true);
         return id;
       },
       "locked", "The Flow is locked: it keeps what it holds as it is."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferWorld w;
    const std::string id = c.setUp(w);
    const std::vector<std::string> before = w.waiting();

    EXPECT_FALSE(c.records ? w.offers().keepAsRecords(id, false) : w.offers().keepAsItems(id));

    EXPECT_EQ(w.events(c.records ? "records.refused" : "items.refused").at(0).fields.at("reason"),
              c.reason);
    ASSERT_EQ(w.bar.notices.size(), 1u);
    EXPECT_EQ(w.bar.notices[0],
              (kit::NotifNotice{.title = c.records ? "Not kept as records" : "Not kept as items",
                                .message = c.message}));
    // A refused keep is all or nothing: no part of the list or table enters, even where some would
    // fit.
    EXPECT_EQ(w.waiting(), before);
    EXPECT_FALSE(w.session.hasPendingSave());
  }
}

TEST(FlowOffers, RecordsAreKeptRedoneAndSkipped) {
  OfferWorld w;
  const std::string grid = w.copy(table);
  // With no records kept yet the list is empty and the total 0, which gives the blank board.
  EXPECT_EQ(w.offers().recordsBoard(), kit::RecordsBoard{});
  ASSERT_TRUE(w.offers().keepAsRecords(grid, true));
  EXPECT_EQ(w.events("records.kept").at(0).fields,
            (kit::Journal::Fields{{"rows", "2"}, {"fields", "2"}, {"named", "true"}}));
  EXPECT_TRUE(has(w.destinations.calls, "prune"));

  const kit::RecordsBoard board = w.offers().recordsBoard();
  ASSERT_EQ(board.records.size(), 2u);
  EXPECT_EQ(board.records[0].row, 1);
  EXPECT_EQ(board.records[0].of, 2);
  EXPECT_EQ(board.records[0].fieldCount, 2);
  EXPECT_EQ(board.records[0].state, kit::RecordState::current);
  EXPECT_EQ(board.records[0].title, "Ann");
  EXPECT_EQ(board.current, (std::vector<kit::RecordField>{{"Name", "Ann"}, {"Mail", "ann@x"}}));
  EXPECT_EQ(board.total, 2);
  EXPECT_EQ(board.waiting, 2);

  const std::string first = board.records[0].id, second = board.records[1].id;
  // Turned off so that the two commands can be told apart: skipping leaves the mode alone, while
  // redoing asks for the Flow to run again.
  w.flowOn(false);
  w.offers().skipRecord(first);
  EXPECT_FALSE(has(w.flow.calls, "setFlowMode true"));
  EXPECT_EQ(w.offers().recordsBoard().skipped, 1);
  w.offers().redoRecord(first);
  EXPECT_TRUE(has(w.flow.calls, "setFlowMode true"));
  // No record has this id, so the place is journalled as 0/0 and the redo as false.
  w.offers().redoRecord("unknown");

  std::vector<std::string> journalled;
  // Gathers the entries by kind and not by time, and writes each as kind, row/of and result,
  // whichever of the two result fields it has.
  for (const auto* kind : {"records.skip", "records.redo"}) {
    for (const auto& e : w.events(kind)) {
      journalled.push_back(std::string(kind) + " " + e.fields.at("row") + "/" + e.fields.at("of") +
                           " " + (e.fields.contains("skipped") ? e.fields.at("skipped")
                                                                : e.fields.at("redone")));
    }
  }
  EXPECT_EQ(journalled, (std::vector<std::string>{"records.skip 1/2 true", "records.redo 1/2 true",
                                                  "records.redo 0/0 false"}));
  (void)second;
}

TEST(FlowOffers, RecordsThatLeftTheFlowStillCountInTheBoard) {
  OfferWorld w;
  core::SettingsData settings = w.store.engineSettings();
  // Makes a pasted record leave the Flow, so the list of records gets shorter while the run's
  // totals stay.
  settings.remove_after_paste = true;
  w.store.updateSettings(settings);
  const std::string grid = w.copy("a,b\nc,d");
  ASSERT_TRUE(w.offers().keepAsRecords(grid, false));
  // A record is pasted field by field, so two pastes finish the first row, "a" and "b".
  for (int field = 0; field < 2; ++field) w.pasteOne();

  const kit::RecordsBoard board = w.offers().recordsBoard();
  // Only row 2 is still listed and it keeps its number; the total of 2 and the 1 sent still count
  // the row that left.
  ASSERT_EQ(board.records.size(), 1u);
  EXPECT_EQ(board.records[0].row, 2);
  EXPECT_EQ(board.total, 2);
  EXPECT_EQ(board.sent, 1);
}

}  // namespace
}  // namespace flow_offers_test
}  // namespace tavilune::app
