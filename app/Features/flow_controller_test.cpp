/*
 * Drives a FlowController inside a FlowControllerWorld, which stands for the pasteboard, the front
 * application, the clock, the bar and the destinations. A test switches the Flow on, copies and
 * pastes, moves the clock with advance, and then compares the journal's fields, the logged bar
 * calls and the store with what it expects. Tests that copy through the world's copy() first run
 * the desktop until it is idle after switching the Flow on. Others call handleCopy directly when
 * they need to choose the reading, the source or the change count.
 */
#include "app/Features/flow_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/Features/testing/flow_controller_world.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using testing::FlowControllerWorld;
using PreparedPaste = PasteFlowStore::PreparedPaste;

// A reading with one representation, holding the characters of the value with no terminating zero.
// Passing "public.file-url" as the type turns the same helper into a copied file.
FlowModel::Reading text(const std::string& value, std::string type = "public.utf8-plain-text") {
  return {{std::move(type), std::vector<uint8_t>(value.begin(), value.end())}};
}

// Pastes the next copy as ⌘V does: prepared, written, committed, reported.
std::optional<core::FlowOutcomeKind> pasteNext(FlowControllerWorld& w) { return w.pasteNext(); }

// Matches by prefix, so a short prefix gathers several kinds of call: "offer" counts both "offer
// items" and "offer records", while a longer one such as "show 1 1 Ada Lovelace Text" pins down a
// single announcement.
int count(const CallLog& log, std::string_view prefix) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [prefix](const std::string& l) { return l.starts_with(prefix); }));
}

// A Flow that was on, with the person's copies "a" and "b", "a" pasted: the
// pasteboard holds our own write, and "b" is the clipboard to put back.
void flowWithAPaste(FlowControllerWorld& w) {
  // This text is on the pasteboard before the Flow goes on, so a restore that went back too far
  // would show "before" instead of "b".
  w.board.copyText("before");
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("a");
  w.copy("b");
  // ASSERT macros need a function that returns void, and a failure leaves only this helper: the
  // calling test goes on.
  ASSERT_TRUE(pasteNext(w));
  ASSERT_EQ(w.clipboardText(), "a");
}

TEST(FlowController, FlowOffPutsBackThePersonsClipboardOnce) {
  FlowControllerWorld w;
  flowWithAPaste(w);
  w.flow->setFlowMode(false);
  EXPECT_EQ(w.clipboardText(), "b");  // the person's last copy
  EXPECT_EQ(w.fields("flow.restore"), (std::vector<kit::Journal::Fields>{{{"done", "restored"}}}));
  EXPECT_EQ(w.bar.calls.last(), "hide");

  // The first restore cleared the stash, and restorePasteboard returns on an empty stash before it
  // journals, so the count stays at 1. One copy is still pending because "b" was never pasted.
  w.flow->setFlowMode(false);
  EXPECT_EQ(w.fields("flow.restore").size(), 1u);
  EXPECT_EQ(w.fields("flow.mode").back(), (kit::Journal::Fields{{"on", "false"}, {"pending", "1"}}));
}

TEST(FlowController, ABusyPasteboardAtFlowOffIsTriedAgainUntilItTakesTheClipboard) {
  FlowControllerWorld w;
  flowWithAPaste(w);
  // Three failures are used up by the try at Flow off and the first two retries, so the third
  // retry is the one that succeeds.
  w.board.failWrites(3);
  w.flow->setFlowMode(false);
  EXPECT_EQ(w.fields("flow.restore"), (std::vector<kit::Journal::Fields>{{{"done", "failed"}}}));
  // "failed" is an answer worth retrying, so the stash has to survive it: each retry reads the
  // clipboard from there again.
  EXPECT_FALSE(w.store->stash().empty());

  w.desktop.advance(1s);
  EXPECT_EQ(w.fields("flow.restore.retry"),
            (std::vector<kit::Journal::Fields>{{{"attempt", "1"}, {"done", "failed"}},
                                               {{"attempt", "2"}, {"done", "failed"}},
                                               {{"attempt", "3"}, {"done", "restored"}}}));
  EXPECT_EQ(w.clipboardText(), "b");
  EXPECT_TRUE(w.store->stash().empty());
}

TEST(FlowController, ARetryGivesUpAfterTwoSecondsAndKeepsTheClipboardForTheNextFlowOff) {
  FlowControllerWorld w;
  flowWithAPaste(w);
  // More failures than there can be tries, so only the time limit ends the retrying.
  w.board.failWrites(1000);
  w.flow->setFlowMode(false);
  w.desktop.advance(5s);
  // A retry is armed only if it would still fall at or before giveUpAt. Twenty of them in the two
  // seconds of the test's name fits one every 100 ms, with the last landing exactly on the limit.
  // The remaining three seconds show that no more follow.
  EXPECT_EQ(w.fields("flow.restore.retry").size(), 20u);
  EXPECT_FALSE(w.store->stash().empty());
}

TEST(FlowController, AFlowOnWhileARetryIsOwedKeepsTheOlderClipboard) {
  FlowControllerWorld w;
  flowWithAPaste(w);
  w.board.failWrites(1000);
  w.flow->setFlowMode(false);
  // Long enough for some retries to have failed, and well short of the two seconds, so one is
  // still owed when the Flow goes on again.
  w.desktop.advance(250ms);
  // The pasteboard takes writes again from here. With a stash still held, a retry left running
  // would journal a line whatever its answer, which is what the last count watches for.
  w.board.failWrites(0);
  w.board.copyText("copied while the Flow was off");

  w.flow->setFlowMode(true);
  w.desktop.advance(3s);
  const auto retries = w.fields("flow.restore.retry").size();
  EXPECT_EQ(w.fields("flow.restore.deferred").size(), 1u);
  const auto stash = w.store->stash();
  ASSERT_EQ(stash.size(), 1u);
  // The older clipboard wins: the stash still holds "b", not the text copied between the two
  // Flows, because "b" has not been put back yet.
  EXPECT_EQ(std::string(stash[0].data.begin(), stash[0].data.end()), "b");
  w.desktop.advance(3s);
  EXPECT_EQ(w.fields("flow.restore.retry").size(), retries);  // no retries while the Flow is on
}

TEST(FlowController, AnotherApplicationsCopyAtFlowOffIsLeftAndTheStashForgotten) {
  FlowControllerWorld w;
  flowWithAPaste(w);
  // With the monitor stopped the next copy is not taken into the Flow, so the pasteboard holds
  // something that is neither our write nor a known copy when the Flow goes off.
  w.monitor->stop();
  w.board.copyText("theirs");
  w.flow->setFlowMode(false);
  EXPECT_EQ(w.clipboardText(), "theirs");
  // "ownCopyLeft" is not an answer worth retrying, so restorePasteboard clears the stash at once
  // and starts no timer. The clock is moved on below to show that no retry turns up later.
  EXPECT_EQ(w.fields("flow.restore").at(0).at("done"), "ownCopyLeft");
  EXPECT_TRUE(w.store->stash().empty());
  w.desktop.advance(3s);
  EXPECT_TRUE(w.fields("flow.restore.retry").empty());
}

TEST(FlowController, CopiesJoinAreJournalledAndAnnouncedOnce) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("Ada Lovelace");
  const auto results = w.fields("copy.result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].at("event"), "captured");
  EXPECT_EQ(results[0].at("pending"), "1");
  const std::string id = w.store->views().at(0).id;
  // The journal carries only the first eight characters of the id, while lastCopyKept below holds
  // all of it.
  EXPECT_EQ(results[0].at("id"), id.substr(0, 8));
  EXPECT_EQ(count(w.bar.calls, "show 1 1 Ada Lovelace Text"), 1);

  // Asking for the bar again with nothing new must not announce the same copy twice.
  w.flow->updateHUD(true);
  EXPECT_EQ(count(w.bar.calls, "show"), 1);
  EXPECT_EQ(w.flow->state().value().lastCopyKept->entryID, id);
  EXPECT_EQ(w.flow->state().value().lastCopyKept->change, w.board.changeCount());

  ASSERT_TRUE(pasteNext(w));
  EXPECT_EQ(w.bar.calls.lines().back(), "allPasted");
  // "allPasted" was the last call after the paste; the next update hides the bar instead of
  // repeating it.
  w.flow->updateHUD(true);
  EXPECT_EQ(w.bar.calls.last(), "hide");
}

TEST(FlowController, CopyFeedbackOffHidesEveryAnnouncement) {
  AppSettings settings;
  settings.copyFeedbackEnabled = false;
  FlowControllerWorld w(settings);
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("quiet");
  EXPECT_EQ(count(w.bar.calls, "show"), 0);
  EXPECT_EQ(w.bar.calls.last(), "hide");
}

// Pasting all three copies finishes a Flow without switching it off. The fourth copy then opens a
// new one, and the finished one is kept for a limited time so that it can be brought back.
TEST(FlowController, ACopyAfterTheLastPasteStartsANewFlowAndTheOldOneIsForgottenInTime) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  for (const char* t : {"one", "two", "three"}) w.copy(t);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pasteNext(w));
  w.copy("four");
  EXPECT_EQ(w.fields("flow.new"), (std::vector<kit::Journal::Fields>{{{"previous", "3"}}}));
  EXPECT_EQ(count(w.bar.calls, "newFlowStarted 3"), 1);
  const auto kinds = w.kinds();
  // The search runs backwards from the newest entry, so the smaller iterator is the later event.
  const auto result = std::find(kinds.rbegin(), kinds.rend(), "copy.result");
  const auto announced = std::find(kinds.rbegin(), kinds.rend(), "flow.new");
  EXPECT_LT(announced, result);  // the journal reads copy.result, then flow.new

  // Checked on both sides of the limit: after 600 s the earlier Flow is still there, and by 602 s
  // it has been forgotten, exactly once.
  w.desktop.advance(600s);
  EXPECT_TRUE(w.fields("flow.previous.forgotten").empty());
  w.desktop.advance(2s);
  EXPECT_EQ(w.fields("flow.previous.forgotten").size(), 1u);
  EXPECT_FALSE(w.store->previousFlow());
}

TEST(FlowController, BringingBackThePreviousFlow) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  for (const char* t : {"one", "two"}) w.copy(t);
  ASSERT_TRUE(w.store->clearFlow());
  w.flow->bringBackPreviousFlow();
  EXPECT_EQ(w.fields("flow.bringBack"),
            (std::vector<kit::Journal::Fields>{{{"restored", "true"}, {"total", "2"}, {"pending", "2"}}}));
  EXPECT_EQ(w.bar.calls.last(), "said The previous Flow is back, in front.");
  EXPECT_EQ(w.destinations.calls.last(), "prune");

  // The first call used up the previous Flow, so there is nothing left to bring back. The attempt
  // is still journalled, with restored set to false.
  w.flow->bringBackPreviousFlow();
  EXPECT_EQ(w.fields("flow.bringBack").back().at("restored"), "false");

  // While a fill is on the command is turned away before it journals anything, so the count stays
  // at the two earlier attempts.
  w.destinations.fillIsOn = true;
  w.flow->bringBackPreviousFlow();
  EXPECT_EQ(w.fields("flow.bringBack").size(), 2u);
}

TEST(FlowController, EachPasteTakesExactlyOneCopyAndTheLastEndsTheFlow) {
  for (const bool keepOn : {false, true}) {
    SCOPED_TRACE(keepOn);
    FlowControllerWorld w;
    if (keepOn) w.settingsStore->setKeepFlowOnAfterLastPaste(true);
    w.flow->setFlowMode(true);
    w.desktop.runUntilIdle();
    for (const char* t : {"one", "two", "three"}) w.copy(t);
    for (const char* expected : {"one", "two", "three"}) {
      // Read before each paste, so the check below shows that a paste takes one copy and neither
      // skips nor repeats any: pending goes 3, 2, 1, 0.
      const uint64_t before = w.store->statusView().pending;
      ASSERT_TRUE(pasteNext(w));
      EXPECT_EQ(w.clipboardText(), expected);
      EXPECT_EQ(w.store->statusView().pending, before - 1);
    }
    EXPECT_EQ(count(w.bar.calls, "allPasted"), 1);
    // With nothing pending a further paste gives no outcome. Ending the Flow is a separate step,
    // and it happens only when the setting to keep it on is off.
    EXPECT_FALSE(pasteNext(w));
    EXPECT_EQ(w.flow->endFlowAfterLastPaste(), !keepOn);
    EXPECT_EQ(w.store->isOn(), keepOn);
    EXPECT_EQ(w.fields("flow.ended").size(), keepOn ? 0u : 1u);
  }
}

// Every answer the engine gives a copy, and what the person is told of it.
TEST(FlowController, WhatThePersonIsToldOfEachCopy) {
  // One row of the table below. The setup in before runs ahead of the measured copy, and may be
  // empty. The strings in bar are compared as prefixes, but their number and order must match
  // exactly.
  struct Case {
    const char* name;
    std::function<void(FlowControllerWorld&)> before;
    FlowModel::Reading reading;
    bool excluded;
    const char* event;  // "copy.result" event; empty when none is journalled
    std::vector<std::string> bar;  // bar calls after the copy, in order
    std::optional<Notice> shown;   // the command slot afterwards
  };
  // 11 x 1024 x 1024 is 11534336 bytes, which is more than the 10 MB allowed by maxMemoryMB in the
  // loop below.
  const std::string big(11 * 1024 * 1024, 'x');
  const std::vector<Case> cases = {
      {"joins", {}, text("hello"), false, "captured",
       {"show 1 1 hello Text 5 false 500"}, std::nullopt},
      {"the Flow is full", [](auto& w) { w.flow->handleCopy(text("first"), false, {}, 1); },
       text("second"), false, "limitTooManyItems",
       {"say"}, Notice::flowFull(1, 1)},
      {"too large", {}, text(big), false, "limitTooMuchMemory", {"hide", "say"}, Notice(Notice::copyTooLarge)},
      {"concealed", {}, {{"public.utf8-plain-text", {'p'}}, {"org.nspasteboard.ConcealedType", {}}},
       false, "sensitive", {"copyNotKept concealed", "hide"}, std::nullopt},
      {"temporary", {}, {{"public.utf8-plain-text", {'p'}}, {"org.nspasteboard.TransientType", {}}},
       false, "sensitive", {"copyNotKept temporary", "hide"}, std::nullopt},
      {"excluded", {}, text("secret"), true, "", {"hide", "copyNotKept excluded"}, std::nullopt},
      {"locked", [](auto& w) { w.store->setLocked(true); }, text("hello"), false, "locked",
       {"hide", "say"}, Notice(Notice::collectionLocked)},
      {"drops the next", [](auto& w) { w.flow->handleCopy(text("first"), false, {}, 1); },
       text("second"), false, "captured", {"show", "say"}, Notice(Notice::oldestDropped)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppSettings settings;
    settings.maxMemoryMB = 10;
    // Both of these rows fill the Flow with one copy when only one is allowed. They differ in
    // dropOldest alone: without it the second copy is refused, with it the first makes room.
    if (std::string_view(c.name) == "the Flow is full" || std::string_view(c.name) == "drops the next") {
      settings.maxItems = 1;
    }
    settings.dropOldest = std::string_view(c.name) == "drops the next";
    FlowControllerWorld w(settings);
    w.flow->setFlowMode(true);
    w.desktop.runUntilIdle();
    if (c.before) c.before(w);
    // Counted after the row's setup, and the bar's log is cleared next, so only what the measured
    // copy causes is compared.
    const auto journalled = w.fields("copy.result").size();
    w.bar.calls.clear();
    w.flow->handleCopy(c.reading, c.excluded, core::SourceData{"com.example.bank", "Bank", {}}, 7);

    const auto results = w.fields("copy.result");
    // An empty name starts with the terminating zero, which reads as false: the excluded copy must
    // leave no "copy.result" at all.
    if (*c.event) {
      ASSERT_EQ(results.size(), journalled + 1);
      EXPECT_EQ(results.back().at("event"), c.event);
    } else {
      EXPECT_EQ(results.size(), journalled);
    }
    // Asserted rather than expected, so that the loop below never indexes past the calls that were
    // made.
    ASSERT_EQ(w.bar.calls.lines().size(), c.bar.size()) << ::testing::PrintToString(w.bar.calls.lines());
    for (std::size_t i = 0; i < c.bar.size(); ++i) {
      EXPECT_TRUE(w.bar.calls.lines()[i].starts_with(c.bar[i])) << w.bar.calls.lines()[i];
    }
    const auto& shown = w.feedback->shown().value();
    const auto slot = shown.find(Notice::Slot::command);
    EXPECT_EQ(slot == shown.end() ? std::nullopt : std::optional(slot->second), c.shown);
  }
}

// The excluded copy comes first on purpose: if it were announced, or used up the one notice, the
// counts of 0 and then 1 would not hold.
TEST(FlowController, TheLockedNoticeIsSaidOnceAndNeverForAnExcludedCopy) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.store->setLocked(true);
  w.flow->handleCopy(text("theirs"), true, {}, std::nullopt);
  EXPECT_EQ(count(w.bar.calls, "say"), 0);
  for (const char* t : {"one", "two"}) w.flow->handleCopy(text(t), false, {}, std::nullopt);
  EXPECT_EQ(count(w.bar.calls, "say"), 1);
  EXPECT_TRUE(w.flow->state().value().isCollectionLocked);
}

TEST(FlowController, DroppedAndCapturedItemsJoinOnlyWhileTheFlowIsFree) {
  FlowControllerWorld w;
  EXPECT_FALSE(w.flow->addDropped(text("x"), {}, "drop"));
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.flow->addDropped(text("dropped"), {}, "drop"));
  EXPECT_EQ(w.fields("drop.result"),
            (std::vector<kit::Journal::Fields>{{{"event", "captured"}, {"pending", "1"}}}));
  // A dropped item joins the Flow but is not a copy from the pasteboard, so it must not be
  // remembered as the last copy kept.
  EXPECT_FALSE(w.flow->state().value().lastCopyKept);

  const auto ids = w.flow->addCaptured({"one", "two"}, {});
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], w.store->views().back().id);
  EXPECT_EQ(w.fields("capture.result").size(), 2u);

  // A run going on elsewhere also closes the Flow to new items. Three stay pending: the dropped
  // one, "one" and "two".
  w.destinations.runElsewhere = true;
  EXPECT_TRUE(w.flow->addCaptured({"three"}, {}).empty());
  EXPECT_EQ(w.store->statusView().pending, 3u);
}

TEST(FlowController, FilesThatCannotWaitAreNamedForTheLastCopyOnly) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.flow->handleCopy(text("older"), false, {}, 10);
  w.flow->handleCopy(text("newer"), false, {}, 11);
  // The number is the pasteboard's change count given to handleCopy. 10 belongs to the older copy
  // and is ignored; 11 matches the last copy kept, whose entry is then marked as unable to wait.
  w.flow->protectedFilesCopied(10);
  EXPECT_TRUE(w.flow->state().value().copiesThatCannotWait.empty());
  w.flow->protectedFilesCopied(11);
  EXPECT_EQ(w.flow->state().value().copiesThatCannotWait, std::set<std::string>{w.flow->state().value().lastCopyKept->entryID});
  EXPECT_EQ(w.fields("copy.fileProtected"), (std::vector<kit::Journal::Fields>{{{"waiting", "2"}}}));
  EXPECT_EQ(w.feedback->shown().value().at(Notice::Slot::command), Notice::fileMustBePastedFirst(false));
}

TEST(FlowController, TheFlowComesBackOnAtLaunchAsThePreferenceSays) {
  struct Case {
    bool automatically, remember, lastOn, on;
  };
  // The fields are automatically, remember, lastOn and the expected state. The last state counts
  // only when it is to be remembered, as the first two rows show, and starting automatically is
  // enough by itself.
  for (const Case& c : {Case{false, false, true, false}, Case{false, true, true, true},
                        Case{false, true, false, false}, Case{true, false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.automatically << c.remember << c.lastOn);
    AppSettings settings;
    settings.startFlowAutomatically = c.automatically;
    settings.rememberLastFlowState = c.remember;
    settings.lastFlowEnabled = c.lastOn;
    FlowControllerWorld w(settings);
    w.flow->restorePreferenceOnLaunch();
    EXPECT_EQ(w.store->isOn(), c.on);
    // One mode entry is expected in every row, also when the Flow stays off.
    EXPECT_EQ(w.fields("flow.mode").size(), 1u);
  }
}

TEST(FlowController, SwitchingWritesTheRememberedStateOnlyWhenItChanges) {
  FlowControllerWorld w;
  int writes = 0;
  // dropFirst leaves out the first value the stream delivers, so writes counts only what comes
  // after it.
  auto watching = w.settingsStore->publishedSettings().stream().dropFirst().connect(
      [&writes](const AppSettings&) { ++writes; });
  w.flow->setFlowMode(true);
  w.flow->setFlowMode(true);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(w.settingsStore->settings().lastFlowEnabled);

  // Switching off in the middle of a pick has to cancel the pick before the destinations are told
  // that the Flow is off.
  w.destinations.phase = DestinationModel::Phase::picking;
  w.destinations.calls.clear();
  w.flow->setFlowMode(false);
  EXPECT_EQ(w.destinations.calls.lines(), (std::vector<std::string>{"leave cancel", "leave flowOff"}));

  w.flow->setFlowMode(true);
  w.destinations.fillIsOn = true;
  w.flow->setFlowMode(false);
  EXPECT_TRUE(w.store->isOn());
  // On, on again, off and on make four entries. The last switch off is refused while a fill is on,
  // so it adds none and the Flow stays on.
  EXPECT_EQ(w.fields("flow.mode").size(), 4u);
}

TEST(FlowController, TheNextPasteFollowsTheFinderAndWritesAsCopiedWhenItCan) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("newest");
  // The pasteboard still holds this very copy, so the paste can leave it as it was copied. The
  // form carries the change count at which that is true.
  const int64_t change = w.board.changeCount();

  // nextPaste only prepares: the same copy is prepared again and again below without being taken,
  // and one is still pending when the Finder case is refused.
  auto next = w.flow->nextPaste();
  ASSERT_TRUE(std::holds_alternative<PreparedPaste>(next));
  EXPECT_EQ(std::get<PreparedPaste>(next).form, (PasteForm{.asCopiedAt = change, .filesOnly = false}));
  EXPECT_TRUE(w.fields("paste.finder").empty());

  w.front = "com.apple.finder";
  w.focusedRole = "AXSearchField";
  next = w.flow->nextPaste();
  ASSERT_TRUE(std::holds_alternative<PreparedPaste>(next));
  EXPECT_EQ(w.fields("paste.finder").back(),
            (kit::Journal::Fields{{"choice", "normal"}, {"textInput", "true"}}));

  // Outside a text field the Finder would turn the text into a file, so the paste is refused and a
  // notice says so. In the search field above the same copy was an ordinary paste.
  w.focusedRole = "AXList";
  EXPECT_TRUE(std::holds_alternative<PasteFlowStore::WouldMakeAFile>(w.flow->nextPaste()));
  EXPECT_EQ(w.fields("paste.finder").back(), (kit::Journal::Fields{{"choice", "refused"}, {"pending", "1"}}));
  EXPECT_EQ(w.feedback->shown().value().at(Notice::Slot::command), Notice(Notice::finderWouldMakeAFile));

  w.front = "com.example.mail";
  // Plain text rules out leaving the pasteboard as it is, although the newest copy has not
  // changed, so the form is the empty one.
  w.store->setPlainText(true);
  next = w.flow->nextPaste();
  EXPECT_EQ(std::get<PreparedPaste>(next).form, PasteForm{});
}

TEST(FlowController, APasteFollowedByATabCarriesNoSeparator) {
  AppSettings settings;
  settings.sequentialSeparatorOn = true;
  settings.sequentialSeparatorIndex = 4;
  settings.sequentialCustomSeparator = ", ";
  for (const bool tab : {true, false}) {
    SCOPED_TRACE(tab);
    FlowControllerWorld w(settings);
    w.setTabAfterPaste(tab);
    w.flow->setFlowMode(true);
    w.desktop.runUntilIdle();
    w.copy("one");
    w.copy("two");
    EXPECT_EQ(w.flow->wearsThenTab(), tab);
    ASSERT_TRUE(pasteNext(w));
    // The Tab already sets the two values apart, so the separator is left out when one follows.
    // The journal notes the length of what was dropped, 2 for a comma and a space.
    EXPECT_EQ(w.clipboardText(), tab ? "one" : "one, ");
    using Events = std::vector<kit::Journal::Fields>;
    EXPECT_EQ(w.fields("tab.noSeparator"), (tab ? Events{{{"length", "2"}}} : Events{}));
    EXPECT_EQ(w.fields("tab.owed").size(), tab ? 1u : 0u);
    ASSERT_TRUE(pasteNext(w));
    // The last copy ends the Flow: no Tab after it.
    EXPECT_EQ(w.fields("tab.skip"), (tab ? Events{{{"reason", "lastCopy"}}} : Events{}));
  }
}

TEST(FlowController, NoTabIsWornByTheFinderATerminalOrThisApplication) {
  FlowControllerWorld w;
  w.setTabAfterPaste(true);
  w.flow->setFlowMode(true);
  for (const char* front : {"com.apple.finder", "com.apple.Terminal"}) {
    w.front = front;
    EXPECT_FALSE(w.flow->wearsThenTab()) << front;
  }
  // The world's own bundle id stands in front here. The last two checks show that an ordinary
  // application does get the Tab, and that it goes away with the Flow.
  w.front = w.desktop.workspace().ownBundleID();
  EXPECT_FALSE(w.flow->wearsThenTab());
  w.front = "com.example.mail";
  EXPECT_TRUE(w.flow->wearsThenTab());
  w.flow->setFlowMode(false);
  EXPECT_FALSE(w.flow->wearsThenTab());
}

TEST(FlowController, ThePasteHandsTheWriterTheCopysOwnBuffers) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("shared");
  auto next = w.flow->nextPaste();
  // A reference into next, which therefore has to outlive it. std::get throws if the paste was
  // refused, and that fails the test as well.
  const auto& prepared = std::get<PreparedPaste>(next);
  const auto stored = w.store->representationsOf(prepared.entry.id);
  const auto written = core::to_representations(prepared.payload);
  ASSERT_EQ(written.size(), stored.size());
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i].bytes, stored[i].data.shared());
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

// Walks a table of two records with three fields each, one paste per field, and collects the
// journal's record and Tab events in the order they were written.
TEST(FlowController, ARecordsRunIsJournalledFieldByFieldAndTabsOnlyWithinARow) {
  FlowControllerWorld w;
  w.setTabAfterPaste(true);
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("Name\tCity\tZip\nAda\tLondon\t1\nBob\tParis\t2");
  // The first row gives the field names, so three lines of text make two records and six pastes.
  ASSERT_TRUE(std::holds_alternative<core::records_keep::Kept>(
      w.store->keepAsRecords(w.store->views().at(0).id, true)));
  std::vector<std::string> steps;
  for (int i = 0; i < 6; ++i) {
    // The number of the newest entry before the paste. The whole journal is read afterwards, and
    // anything up to this number belongs to earlier steps.
    const auto before = w.journal.tail(1).at(0).seq;
    ASSERT_TRUE(pasteNext(w));
    for (const auto& event : w.journal.tail(w.journal.capacity())) {
      if (event.seq <= before) continue;
      if (event.kind == "records.field" || event.kind == "records.row") {
        steps.push_back(event.kind + " " + event.fields.at("row") + "/" + event.fields.at("of") +
                        (event.fields.contains("field") ? " field " + event.fields.at("field") : ""));
      } else if (event.kind == "tab.owed" || event.kind == "tab.skip") {
        steps.push_back(event.kind + (event.fields.contains("reason") ? " " + event.fields.at("reason") : ""));
      }
    }
  }
  // The third paste of a row is journalled as the row's end instead of a field, and its Tab is
  // skipped so that the cursor does not leave the row.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "records.field 1/2 field 1", "tab.owed",
                       "records.field 1/2 field 2", "tab.owed",
                       "records.row 1/2", "tab.skip endOfRow",
                       "records.field 2/2 field 1", "tab.owed",
                       "records.field 2/2 field 2", "tab.owed",
                       "records.row 2/2", "tab.skip endOfRow"}));
  EXPECT_EQ(w.fields("records.over").size(), 1u);
}

// The file was copied last, yet the Finder gets it first because the two texts ahead of it cannot
// be pasted there as they are. Both texts go on waiting, which is the 2 in the journal and on the
// bar.
TEST(FlowController, AFileHandedToTheFinderAheadOfTextIsToldOnceItIsPasted) {
  FlowControllerWorld w;
  w.desktop.fileProbe().put("/private/tmp/report.pdf", {});
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.flow->handleCopy(text("one"), false, {}, std::nullopt);
  w.flow->handleCopy(text("two"), false, {}, std::nullopt);
  w.flow->handleCopy(text("file:///private/tmp/report.pdf", "public.file-url"), false, {}, std::nullopt);
  w.front = "com.apple.finder";
  w.focusedRole = std::nullopt;
  auto next = w.flow->nextPaste();
  ASSERT_TRUE(std::holds_alternative<PreparedPaste>(next));
  const auto& prepared = std::get<PreparedPaste>(next);
  EXPECT_TRUE(prepared.form.filesOnly);
  EXPECT_EQ(w.fields("paste.finder").back(), (kit::Journal::Fields{{"choice", "file"}, {"textWaiting", "2"}}));
  const auto outcome = w.store->commitPaste(prepared.tx);
  ASSERT_TRUE(outcome);
  w.flow->handlePasteOutcome(*outcome);
  EXPECT_EQ(count(w.bar.calls, "pastedAhead " + prepared.entry.id + " 2"), 1);
  // Handing over the same outcome a second time must not announce it again.
  w.flow->handlePasteOutcome(*outcome);
  EXPECT_EQ(count(w.bar.calls, "pastedAhead"), 1);
}

TEST(FlowController, RevealInFinderShowsTheCopysFilesByDefault) {
  FlowControllerWorld w;
  w.desktop.fileProbe().put("/private/tmp/report.pdf", {});
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.flow->handleCopy(text("file:///private/tmp/report.pdf", "public.file-url"), false, {}, std::nullopt);
  const auto files = w.flow->files(w.store->views().back().id);
  ASSERT_TRUE(files);
  w.flow->showInFinder(*files);
  EXPECT_EQ(w.desktop.workspace().revealed(),
            std::vector<std::filesystem::path>{"/private/tmp/report.pdf"});
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

// The monitor reads what a copy's text holds on its queue; the main thread
// takes the copy and the reading as they come, and the offer still follows
// the copy's result in the journal and on the bar.
TEST(FlowController, ACopyTheMonitorReadIsOfferedAfterItsResult) {
  // The table covers text split into lines, text split into cells, and a single value, which gets
  // no offer.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> journal;
    std::vector<std::string> bar;
  } cases[] = {
      {"lines", "Milk\nEggs\nBread", {"copy.observed", "copy.result", "items.offer"}, {"show", "offer items"}},
      {"a table", "Name\tCity\nAda\tLondon\nBob\tParis", {"copy.observed", "copy.result", "records.offer"},
       {"show", "offer records"}},
      {"one value", "Milk", {"copy.observed", "copy.result"}, {"show"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowControllerWorld w;
    w.flow->setFlowMode(true);
    w.desktop.runUntilIdle();
    const std::size_t before = w.kinds().size();
    const std::size_t barBefore = w.bar.calls.lines().size();
    w.copy(c.text);
    std::vector<std::string> journal;
    const std::vector<std::string> kinds = w.kinds();
    for (std::size_t i = before; i < kinds.size(); ++i) {
      // Other kinds of entry are passed over, so only the order of the copy's own events and the
      // offer is compared.
      if (kinds[i].starts_with("copy.") || kinds[i].ends_with(".offer")) journal.push_back(kinds[i]);
    }
    EXPECT_EQ(journal, c.journal);
    const std::vector<std::string> lines = w.bar.calls.lines();
    std::vector<std::string> bar;
    for (std::size_t i = barBefore; i < lines.size(); ++i) {
      // Without the copy's id or what the bar shows of it.
      bar.push_back(lines[i].substr(0, lines[i].starts_with("offer") ? lines[i].rfind(' ') : lines[i].find(' ')));
    }
    EXPECT_EQ(bar, c.bar);
  }
}

// Reaches each of the three parts through the controller, and checks effects that depend on the
// hooks set up in makeParts.
TEST(FlowController, ItsPartsAreWiredToItsCore) {
  FlowControllerWorld w;
  w.flow->setFlowMode(true);
  w.desktop.runUntilIdle();
  w.copy("Name\tCity\nAda\tLondon\nBob\tParis");
  const std::string table = w.store->views().back().id;
  EXPECT_EQ(count(w.bar.calls, "offer records " + table), 1);
  // The offers' hook asks for this answer when a copy comes, so the second table brings no offer
  // and the count stays at 1.
  w.setMakesProposals(false);
  w.copy("Name\tCity\nCy\tRome\nDi\tOslo");
  EXPECT_EQ(count(w.bar.calls, "offer"), 1);

  // The paste is a coroutine that waits on the clock, so it is spawned first and finished by
  // moving the time on. Of the two tables copied, one is left pending.
  auto pasting = platform::spawn(w.desktop.executor(), w.flow->pasteNextAndWait(PasteboardWriter::Settle::first));
  w.desktop.advance(1s);
  EXPECT_EQ(w.fields("paste.sent").size(), 1u);
  EXPECT_EQ(w.store->statusView().pending, 1u);

  w.flow->clearSequence();
  EXPECT_EQ(w.store->statusView().total, 0u);
  // Clearing sets the Flow aside as the previous one. That it is forgotten after 602 s shows that
  // the card actions' hook reached the controller's timer.
  w.desktop.advance(602s);
  EXPECT_EQ(w.fields("flow.previous.forgotten").size(), 1u);
}

}  // namespace
}  // namespace tavilune::app
