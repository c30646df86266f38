/*
 * Drives the paste coordinator with simulated keys, a simulated pasteboard and a clock the tests
 * move, then checks what was typed, how many copies still wait, what the journal says and which
 * refusals the person saw. The tests share a fixture that begins with two copies, Ada and then
 * Grace, so an untouched Flow has two pending. Hooks and chords are set before h.start(). Keys are
 * sent next, and h.settle() lets both threads finish before anything is checked. Tests about a
 * slow or busy main thread hold that step back on purpose.
 */
#include "app/Services/paste_coordinator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Services/key_tags.h"
#include "app/testing/paste_coordinator_harness.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::EventFlags::command;
using platform::EventFlags::shift;

class PasteCoordinatorTest : public ::testing::Test {
 protected:
  // Ada is copied first and so is pasted first. Her id is kept because the journal names a paste
  // by its first eight characters.
  void SetUp() override {
    ada = h.copy("Ada");
    h.copy("Grace");
  }
  void TearDown() override {
    if (h.coordinator) h.coordinator->stop();
  }
  platform::sim::KeyEvents& keys() { return h.desktop.keyEvents(); }
  // Lets the tap's thread take its turns until it waits in its hop (a key
  // reached the main thread), or looks at the time again there.
  void awaitHop() { h.desktop.virtualClock().runTurns(); }
  // An answer that starts in time and takes longer than both windows.
  void slowAnswer() {
    // This runs inside the answer, on the main thread, so the blocked thread itself has to move
    // the clock. The tap is let into its wait before each step: the first 250 ms use up the time
    // to start, the second the time to finish.
    awaitHop();
    h.desktop.virtualClock().advance(250ms);
    awaitHop();
    h.desktop.virtualClock().advance(250ms);
    // The tap gives up before this answer is done, not in a race with it.
    keys().waitUntil([&] { return !h.events("tap.gaveUp").empty(); }, [] {});
  }
  // Waits until the tap has seen every key sent, without running the main queue.
  void tapSawEverything() { keys().waitUntil([&] { return keys().inFlight() == 0; }, [] {}); }

  testing::CoordinatorHarness h;
  // The first copy's id.
  std::string ada;
};

// The plain case from end to end: the press writes the copy and lets the key go on, and the key-up
// commits it. Pending falls from 2 to 1 and then to 0.
TEST_F(PasteCoordinatorTest, CommandVPastesTheNextCopyIntoTheFrontApplication) {
  h.start();
  EXPECT_EQ(h.errors.str(),
            "[PasteCoordinator] CGPreflightListenEventAccess: true\n"
            "[PasteCoordinator] Tap INSTALLED (active)\n");
  h.pressPasteChord();
  h.settle();
  EXPECT_EQ(h.typed(), "Ada");
  EXPECT_EQ(h.pending(), 1u);

  auto forwarded = h.events("tap.paste");
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0].fields.at("decision"), "forward");
  // "Ada" is three bytes in a single representation.
  EXPECT_EQ(forwarded[0].fields.at("bytes"), "3");
  auto commits = h.events("paste.commit");
  ASSERT_EQ(commits.size(), 1u);
  // The commit comes at the key-up and counts what is left after it, so pending is 1 here although
  // two copies were waiting before the press.
  EXPECT_EQ(commits[0].fields, (kit::Journal::Fields{{"at", "keyUp"},
                                                      {"id", ada.substr(0, 8)},
                                                      {"committed", "true"},
                                                      {"pending", "1"}}));
  EXPECT_EQ(h.events("tap.key")[0].fields.at("answer"), "forward");

  h.desktop.advance(300ms);  // past the settle time: straight to the main thread
  h.pressPasteChord();
  h.settle();
  EXPECT_EQ(h.typed(), "AdaGrace");
  EXPECT_EQ(h.pending(), 0u);
}

// A failed write swallows the key and releases the transaction, so the copy is not used up and the
// next press brings the same one.
TEST_F(PasteCoordinatorTest, ARefusedWriteSaysNothingWasPastedAndTheCopyStaysWaiting) {
  h.start();
  // One write fails and the following ones succeed, which is what lets the second press below
  // paste.
  h.board.failWrites(1);
  h.pressPasteChord();
  h.settle();
  EXPECT_EQ(h.typed(), "");
  EXPECT_EQ(h.pending(), 2u);
  EXPECT_EQ(h.events("tap.paste").at(0).fields.at("decision"), "swallowFailed");
  // The key's fate and the refusal are separate entries: swallowFailed comes from the machine's
  // note, pasteboardRefused from the writer's answer. The person still gets a single notice.
  ASSERT_EQ(h.events("paste.refused").size(), 1u);
  EXPECT_EQ(h.events("paste.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "pasteboardRefused"}, {"via", "tap"}}));
  EXPECT_EQ(h.refusals, std::vector<Notice>{Notice::pasteNotSent});

  h.pressPasteChord();  // the pasteboard takes writes again: the same copy comes
  h.settle();
  EXPECT_EQ(h.typed(), "Ada");
}

// The second chord falls within the settle time and begins the holding, so b and c must queue
// behind it and arrive after Grace.
TEST_F(PasteCoordinatorTest, KeysTypedWhileAPasteSettlesArriveInTheirOrder) {
  std::vector<PasteboardWriter::Settle> settles;
  h.adjustHooks = [&](PasteCoordinator::Hooks& hooks) {
    hooks.onPasteNextRequested = [&](PasteboardWriter::Settle settle, std::function<void()> done) {
      // Stands in for the real request and keeps the settle it was given. Calling done is what
      // lets the held keys after the chord go on.
      settles.push_back(settle);
      h.syntheticPaste();
      done();
    };
  };
  h.start();
  h.pressPasteChord();
  h.settle();
  h.desktop.advance(50ms);
  // Within the settle time: the paste chord and the keys after it are held.
  h.pressPasteChord();
  keys().press(11);  // b
  keys().press(8);   // c
  // The tap must have seen b and c before the main thread runs. Otherwise the held chord could be
  // finished first and the letters would not be held at all.
  tapSawEverything();
  h.settle();
  EXPECT_EQ(h.typed(), "AdaGracebc");
  EXPECT_EQ(h.pending(), 0u);
  // The held chord settled the clipboard monitor once; its write trusts that.
  EXPECT_EQ(settles, std::vector<PasteboardWriter::Settle>{PasteboardWriter::Settle::done});
  auto held = h.events("held.paste");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].fields.at("flow"), "true");
  // The keys given back carry the replay tag and pass the tap untouched.
  bool replayed = false;
  for (auto& delivered : keys().delivered()) {
    // Key 11 is delivered as a down and an up; the flag keeps the result for the later one.
    if (delivered.event.keyCode == 11) replayed = delivered.event.sourceUserData == KeyTags::replay;
  }
  EXPECT_TRUE(replayed);
}

// The main thread is never given a turn while the tap waits, so the hop ends without having
// started. The chord is swallowed and the copies stay.
TEST_F(PasteCoordinatorTest, ABusyMainThreadRefusesThePasteAndNeverHangsTheTap) {
  h.start();
  keys().hold(command);
  keys().keyDown(9);
  awaitHop();
  // The clock moves without the main queue being run, which is how a busy main thread is played
  // here.
  h.desktop.virtualClock().advance(250ms);  // the main thread did not get to it
  tapSawEverything();
  keys().keyUp(9);
  keys().hold(0);
  // The refusal was posted to the main thread, so it shows up just when that thread runs again.
  h.settle();

  EXPECT_EQ(h.typed(), "");
  EXPECT_EQ(h.pending(), 2u);
  EXPECT_EQ(h.events("tap.mainBusy").at(0).fields.at("paste"), "true");
  EXPECT_EQ(h.events("tap.key").at(0).fields.at("answer"), "mainBusy");
  EXPECT_EQ(h.events("paste.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "mainBusy"}, {"via", "tap"}}));
  EXPECT_EQ(h.refusals, std::vector<Notice>{Notice::pasteNotSent});
  EXPECT_TRUE(h.events("tap.paste").empty());  // the hop's work never ran
}

// The main thread decides to forward, but the tap has already given up and swallowed the key. The
// late answer must then be undone: the dispatched paste is abandoned, not committed.
TEST_F(PasteCoordinatorTest, ALateAnswerToForwardAPasteAbandonsIt) {
  bool slow = true;
  h.whileAnswering = [&] {
    // The exchange makes the first answer slow and leaves later ones, such as the key-up's, at
    // normal speed.
    if (!std::exchange(slow, false)) return;
    slowAnswer();
  };
  h.start();
  h.pressPasteChord();
  h.settle();

  EXPECT_EQ(h.typed(), "");
  EXPECT_EQ(h.pending(), 2u);  // abandoned: nothing consumed
  EXPECT_EQ(h.events("tap.gaveUp").at(0).fields.at("paste"), "true");
  // forwarded is true because the main thread did dispatch the paste, while the tap did not let
  // the key out.
  EXPECT_EQ(h.events("tap.lateAnswer").at(0).fields,
            (kit::Journal::Fields{{"paste", "true"}, {"forwarded", "true"}}));
  EXPECT_EQ(h.events("paste.refused").at(0).fields.at("reason"), "answerTooLate");
  EXPECT_EQ(h.refusals, std::vector<Notice>{Notice::pasteNotSent});
  EXPECT_TRUE(h.events("paste.commit").empty());
  // Neither half of the keystroke reached the application.
  for (auto& delivered : keys().delivered()) EXPECT_NE(delivered.event.keyCode, 9);
}

// A key other than the paste chord goes on when the tap gives up. The command its late answer had
// started must be cancelled, or the person would get both the letter and the command.
TEST_F(PasteCoordinatorTest, AShortcutLetThroughAfterALateAnswerRunsNoCommand) {
  ShortcutChords chords;
  chords[ShortcutCommand::back] = StoredChord::read(11, 0x120000);
  chords[ChordSlot::paste()] = StoredChord::read(9, 0x2000);
  h.useChords(chords);
  bool slow = true;
  h.whileAnswering = [&] {
    if (!std::exchange(slow, false)) return;
    slowAnswer();
  };
  h.start();
  keys().hold(command | shift);
  keys().press(11);
  keys().hold(0);
  h.settle();
  EXPECT_EQ(h.events("tap.gaveUp").at(0).fields.at("paste"), "false");
  // The Back task was queued by the late answer, but its cancelled flag was set before it could
  // run.
  EXPECT_TRUE(h.commandsRun.empty());  // the key went on; its command does not run too

  keys().hold(command | shift);  // answered in time: the command runs and the key stops here
  keys().press(11);
  keys().hold(0);
  h.settle();
  EXPECT_EQ(h.commandsRun, std::vector<std::string>{"back"});
  int reached = 0;
  for (auto& delivered : keys().delivered()) {
    // Counts the downs of key 11. The first press went on after the slow answer and the second was
    // stopped, which makes 1.
    reached += delivered.event.keyCode == 11 && delivered.event.type == platform::EventType::keyDown;
  }
  EXPECT_EQ(reached, 1);
}

// Fills the hold queue past its capacity and checks that no key is lost or overtakes another, and
// that the paste chord at the head of the queue is refused, not pasted late.
TEST_F(PasteCoordinatorTest, HeldKeysPastCapacityComeBackInOrderAndAHeldPasteIsRefused) {
  h.start();
  h.pressPasteChord();
  h.settle();
  h.desktop.advance(50ms);
  keys().hold(command);
  keys().keyDown(9);  // held within the settle time; holding begins
  keys().keyUp(9);
  keys().hold(0);
  const char letters[] = {'a', 's', 'd', 'f'};
  const int64_t codes[] = {0, 1, 2, 3};
  std::string expected;
  // 2 held events so far; 48 presses make 96 more, the last ones past capacity.
  for (int i = 0; i < 48; ++i) {
    // The index runs round the four keys, so 48 presses type "asdf" twelve times. Each press is a
    // down and an up.
    keys().press(codes[i % 4]);
    expected += letters[i % 4];
  }
  tapSawEverything();
  // The main thread has not run yet, so the letters are still in the queue behind the chord.
  EXPECT_EQ(h.typed(), "Ada");  // nothing overtook the held keys
  h.settle();

  EXPECT_EQ(h.typed(), "Ada" + expected);
  EXPECT_EQ(h.pending(), 1u);  // the held ⌘V pasted nothing outside the Flow
  auto flush = h.events("held.flush");
  // Several keys overflow, yet one flush is posted: its flag stays set until the main thread runs.
  ASSERT_EQ(flush.size(), 1u);
  EXPECT_EQ(flush[0].fields.at("reason"), "overflow");
  // The chord's down and up make 2 and the 48 presses make 96, together 98. Keys past the capacity
  // are given back too.
  EXPECT_EQ(flush[0].fields.at("keys"), "98");
  EXPECT_EQ(h.events("paste.refused").at(0).fields.at("reason"), "heldKeysFlushed");
  EXPECT_EQ(h.refusals, std::vector<Notice>{Notice::pasteNotSent});
}

// The pile hears one Escape for a down, a repeat and an up, and the application sees none of the
// three.
TEST_F(PasteCoordinatorTest, EscapeGoesToThePileOnceForItsDownAndUp) {
  h.app->notif().takesEscapeForTap = true;
  h.start();
  keys().keyDown(53);
  // The last argument marks a repeat, which is swallowed without a second call to the pile.
  keys().keyDown(53, 0, true);
  keys().keyUp(53);
  keys().hold(shift);  // with Shift it is not the pile's
  keys().press(53);
  keys().hold(0);
  h.settle();
  EXPECT_EQ(h.commandsRun, std::vector<std::string>{"escape"});
  int reached = 0;
  for (auto& delivered : keys().delivered()) reached += delivered.event.keyCode == 53;
  // The two events are the down and up of the press with Shift. A 3 or more would mean that part
  // of the pile's Escape got through.
  EXPECT_EQ(reached, 2);
}

// A fill makes the gate look at the keys, but just Escape is taken from the person here; the
// letter still reaches the application.
TEST_F(PasteCoordinatorTest, EscapeDuringAFillStopsItAndOtherKeysGoOn) {
  h.app->destinations().fillIsOn = true;
  h.start();
  keys().press(53);
  keys().press(0);
  h.settle();
  EXPECT_EQ(h.commandsRun, std::vector<std::string>{"stopFills"});
  EXPECT_EQ(h.typed(), "a");
}

// The hook refuses pastes for an owed Tab. The letter is reported as a person's key and the three
// modifier changes as modifiers, while the paste chord is swallowed without a report of its own.
TEST_F(PasteCoordinatorTest, WhileATabIsOwedTheTapReportsThePersonsKeysButNotThePasteChord) {
  h.adjustHooks = [](PasteCoordinator::Hooks& hooks) { hooks.tabRefusesPaste = [] { return true; }; };
  h.start();
  h.coordinator->setTabIsOwed(true);
  keys().press(0);
  keys().hold(shift);
  keys().hold(0);
  keys().hold(command);
  keys().press(9);
  h.settle();
  // The order follows the keys: the letter, Shift down, Shift up, Command down. Pressing key 9
  // adds nothing.
  EXPECT_EQ(h.commandsRun, (std::vector<std::string>{"personKeyWhileTabOwed", "modifiersWhileTabOwed",
                                                     "modifiersWhileTabOwed",
                                                     "modifiersWhileTabOwed"}));
  EXPECT_EQ(h.events("tap.paste").at(0).fields.at("decision"), "swallowTabOwed");
  EXPECT_EQ(h.pending(), 2u);
}

// A chord that is not the native one cannot be passed on as it is. It is swallowed, and its key-up
// requests a paste that the harness carries out with synthetic keys.
TEST_F(PasteCoordinatorTest, ACustomPasteChordPastesThroughASyntheticPasteAtItsKeyUp) {
  ShortcutChords chords;
  chords[ChordSlot::paste()] = StoredChord::read(9, 0x180000);  // ⌥⌘V
  h.useChords(chords);
  int requested = 0;
  h.adjustHooks = [&](PasteCoordinator::Hooks& hooks) {
    hooks.onPasteNextRequested = [&](PasteboardWriter::Settle settle, std::function<void()> done) {
      // The key-up comes later than the press's settle: the write settles again.
      EXPECT_EQ(settle, PasteboardWriter::Settle::first);
      ++requested;
      h.syntheticPaste();
      done();
    };
  };
  h.start();
  keys().hold(command | platform::EventFlags::option);
  keys().press(9);
  keys().hold(0);
  h.settle();
  // One press must lead to one request, although its down and its up both pass the machine.
  EXPECT_EQ(requested, 1);
  EXPECT_EQ(h.typed(), "Ada");
  EXPECT_EQ(h.events("tap.paste").at(0).fields.at("decision"), "swallowCustom");
  // Any key 9 that was delivered must carry the tag of our own events, which shows that the
  // person's chord stayed behind.
  for (auto& delivered : keys().delivered()) {
    if (delivered.event.keyCode == 9) {
      EXPECT_EQ(delivered.event.sourceUserData, KeyTags::ownEvent);
    }
  }
}

// When no other application would take the paste, the chord goes on without using a copy, so both
// are still waiting after each case.
TEST_F(PasteCoordinatorTest, ThePasteChordGoesOnWhenNoOtherApplicationTakesIt) {
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"own application in front", [&] {
         h.desktop.workspace().launch({4242, "com.tavilune.app", "Tavilune"});
         h.desktop.workspace().activate(4242);
       }},
      {"front application ended", [&] { h.desktop.workspace().markTerminated(100); }},
      {"own window is key", [&] { h.desktop.workspace().setOwnWindowKey(true); }},
  };
  h.start();
  for (const Case& c : cases) {
    // Cleared so that the first entry read below belongs to this case.
    h.journal.clear();
    c.set();
    // Moves past the settle time, so the chord is answered directly and not held.
    h.desktop.advance(300ms);
    h.pressPasteChord();
    h.settle();
    EXPECT_EQ(h.events("tap.paste").at(0).fields.at("decision"), "ownAppFront") << c.name;
    EXPECT_EQ(h.pending(), 2u) << c.name;
  }
}

// Paste and Paste All share key 9 and differ in their modifiers, so the test also shows that the
// two are told apart. Its second half repeats the shortcuts with the Flow off.
TEST_F(PasteCoordinatorTest, ShortcutsThatDoNotApplyGoOnAndAutorepeatsRunNothingTwice) {
  ShortcutChords chords;
  chords[ChordSlot::paste()] = StoredChord::read(9, 0x2000);
  chords[ShortcutCommand::pasteAll] = StoredChord::read(9, 0x120000);
  chords[ShortcutCommand::back] = StoredChord::read(11, 0x120000);
  h.useChords(chords);
  h.start();
  keys().hold(command | shift);
  keys().keyDown(11);
  // The repeat is answered like the down but must not run Back again.
  keys().keyDown(11, 0, true);
  keys().keyUp(11);
  keys().press(9);  // Paste All with copies waiting
  keys().hold(0);
  h.settle();
  EXPECT_EQ(h.commandsRun, (std::vector<std::string>{"back", "pasteAll"}));

  h.store.setOn(false);
  // Lets the switch-off reach its listeners before the next keys are sent.
  h.desktop.runUntilIdle();
  h.commandsRun.clear();
  keys().clearDelivered();
  keys().hold(command | shift);
  keys().press(11);  // Back with the Flow off
  keys().press(9);   // Paste All with the Flow off
  keys().hold(0);
  h.settle();
  EXPECT_TRUE(h.commandsRun.empty());
  int downs = 0;
  for (auto& delivered : keys().delivered()) downs += delivered.event.type == platform::EventType::keyDown;
  // With the Flow off both shortcuts reach the application, one down for key 11 and one for key 9.
  // Modifier changes are not downs and do not count.
  EXPECT_EQ(downs, 2);
}

// The gate returns events with our own tag before it decides anything, so the text arrives while
// the journal has no press to show.
TEST_F(PasteCoordinatorTest, OwnSyntheticPastesPassTheGateUntouched) {
  h.start();
  h.syntheticPaste();
  h.settle();
  EXPECT_EQ(h.typed(), "Ada");
  EXPECT_TRUE(h.events("tap.paste").empty());
}

// While a shortcut is being recorded the paste chord is an ordinary key to the tap: no decision is
// noted and no copy is used.
TEST_F(PasteCoordinatorTest, WhileRecordingEveryKeyGoesOn) {
  h.start();
  h.manager.setRecording(true);
  h.pressPasteChord();
  h.settle();
  EXPECT_TRUE(h.events("tap.paste").empty());
  EXPECT_EQ(h.pending(), 2u);
}

// The key-down has left but its key-up has not come when the tap is switched off. The paste
// reached the application, so it must be committed at the reset and not wait for a key-up.
TEST_F(PasteCoordinatorTest, ATapSwitchedOffWithAPasteInFlightCommitsWhatLeft) {
  h.start();
  keys().hold(command);
  keys().keyDown(9);
  // The answer must be complete before the tap goes off, because the key counts as having left
  // once the tap has stored its press.
  h.settle();
  keys().disableTaps(platform::EventType::tapDisabledByTimeout);
  h.settle();
  auto disabled = h.events("tap.disabled");
  ASSERT_EQ(disabled.size(), 1u);
  EXPECT_EQ(disabled[0].fields.at("by"), "timeout");
  EXPECT_EQ(disabled[0].fields.at("inFlight"), "paste");
  EXPECT_EQ(disabled[0].fields.at("keyLeft"), "true");
  EXPECT_EQ(h.events("paste.commit").at(0).fields.at("at"), "tapReset");
  EXPECT_TRUE(h.coordinator->keyTap()->isEnabled());
  keys().hold(0);
}

TEST_F(PasteCoordinatorTest, TheWatchdogFindsADisabledTap) {
  h.start();
  keys().disableTaps(platform::EventType::tapDisabledByUserInput);
  h.settle();  // the tap turns itself on again and reports it
  EXPECT_EQ(h.events("tap.disabled").at(0).fields.at("by"), "userInput");
  // No paste is under way here, so there is no key to report on and the field holds a dash.
  EXPECT_EQ(h.events("tap.disabled").at(0).fields.at("keyLeft"), "-");
}

// Without the permission start asks for it once and leaves no tap behind. A later start, once it
// is granted, installs the tap.
TEST_F(PasteCoordinatorTest, StartAndStopFollowInputMonitoring) {
  h.desktop.system().setInputMonitoring(false);
  h.start();
  EXPECT_EQ(h.coordinator->keyTap(), nullptr);
  EXPECT_EQ(h.desktop.system().listenEventRequests(), 1);
  EXPECT_NE(h.errors.str().find("Requested Input Monitoring"), std::string::npos);

  h.desktop.system().setInputMonitoring(true);
  h.coordinator->start();
  h.coordinator->start();
  // The second start finds the tap in place and creates no other.
  EXPECT_EQ(keys().tapsCreated(), 1);
  h.coordinator->stop();
  // Stopping flushes the queue even though no key is held; the second stop finds nothing to end
  // and adds no entry.
  EXPECT_EQ(h.events("held.flush").size(), 1u);
  h.coordinator->stop();  // already stopped: nothing more
  EXPECT_EQ(h.events("held.flush").size(), 1u);
  EXPECT_EQ(h.coordinator->keyTap(), nullptr);
}

// One thread swaps the chords while another reads the policy, to show that a reader gets the old
// one or the new one and never a mix.
TEST_F(PasteCoordinatorTest, ThePolicyTheTapReadsIsAlwaysOneWholeUpdate) {
  h.start();
  ShortcutChords a, b;
  a[ChordSlot::paste()] = StoredChord::read(9, 0x2000);
  // The two chords differ in both key and modifiers, so a mix such as key 9 with the other's
  // modifiers matches neither test in the reader.
  b[ChordSlot::paste()] = StoredChord::read(47, 0x180000);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      auto policy = h.manager.gatePolicy(false, true, false);
      const bool isA = policy.paste == kit::KeyChord{9, kit::KeyChord::Modifiers::command()};
      const bool isB = policy.paste.keyCode == 47 && policy.paste.modifiers.rawValue == 9;
      // A policy read before the first update is judged too, so the chords in use after start()
      // have to match one of the pair.
      if (!isA && !isB) ++torn;
    }
  });
  // Even turns install b and odd ones a, so each update changes the policy.
  for (int i = 0; i < 2000; ++i) h.manager.updateFrom(i % 2 ? a : b);
  done = true;
  // Joining comes before the count is read, so the reader has made its last check by then. A
  // std::thread destroyed while still joinable would end the program.
  reader.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace tavilune::app
