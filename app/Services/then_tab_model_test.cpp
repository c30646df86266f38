/*
 * Runs the model against a simulated desktop whose clock moves only when a test advances it, so
 * waits are exact and take no real time. The fixture builds the model on first use and connects it
 * to plain members: tests flip the switches, hold or press keys, advance the clock, then read the
 * journal, the delivered key events and the collected remarks, notices and owed changes.
 */
#include "app/Services/then_tab_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
namespace ThenTab = kit::ThenTab;

constexpr int32_t notesPID = 100;

// The members are public because the table of cases reaches them through a ThenTabModelTest
// reference, which protected access would refuse inside a derived test class.
class ThenTabModelTest : public ::testing::Test {
 public:
  ThenTabModelTest() {
    desktop.workspace().launch({notesPID, "com.example.notes", "Notes"});
    desktop.workspace().launch({200, "com.example.mail", "Mail"});
    desktop.workspace().activate(notesPID);
  }

  // The timing counts only on the call that builds the model; later calls ignore it. A test that
  // wants its own timing must pass it first, or reset model_ before.
  ThenTabModel& model(ThenTab::Timing timing = {}) {
    if (!model_) {
      auto senses = TabSenses::system(services, desktop.workspace(), desktop.clock(),
                                      [this] { return seenModifiers; }, [this] { return tapTells; });
      model_.emplace(ThenTabModel::Needs{.senses = std::move(senses),
                                         .timing = timing,
                                         .watches = true,
                                         .executor = desktop.executor(),
                                         .journal = journal,
                                         .keys = desktop.keyEvents()});
      // The callbacks read the fixture's members at each call, so a switch flipped in the middle
      // of a test shows at the next look.
      model_->connect({
          .isOn = [this](const std::optional<std::string>&) { return switchOn; },
          .flowOn = [this] { return flowOn; },
          .remark = [this](const std::string& text) { remarks.push_back(text); },
          .say = [this](const kit::NotifNotice& notice) { notices.push_back(notice.title); },
          .onOwedChanged = [this](bool owed) { owedChanges.push_back(owed); },
      });
    }
    return *model_;
  }

  // A paste that makes a Tab owed. Tests of skips copy it and change one field, so that field
  // alone explains the result.
  static ThenTab::Paste textPaste() {
    return ThenTab::Paste{.isOn = true,
                          .flowOn = true,
                          .canSendKeys = true,
                          .isText = true,
                          .endsTheFlow = false,
                          .record = ThenTab::Record::none,
                          .frontBundleID = "com.example.notes",
                          .ownBundleID = "com.tavilune.app",
                          .inARun = false,
                          .left = true};
  }

  std::vector<std::string> kinds() const {
    std::vector<std::string> found;
    for (auto& event : journal.tail(100)) {
      if (event.kind.starts_with("tab.")) found.push_back(event.kind);
    }
    return found;
  }
  // Gives the field of the first event of that kind in the tail, which is the oldest. A test that
  // needs a later one reads the journal's tail itself.
  std::string field(const std::string& kind, const std::string& name) const {
    for (auto& event : journal.tail(100)) {
      if (event.kind == kind) return event.fields.at(name);
    }
    return "(no " + kind + ")";
  }
  // Counts key-down events only, so a Tab sent as down and up counts once.
  int tabsPressed() {
    int count = 0;
    for (auto& delivered : desktop.keyEvents().delivered()) {
      if (delivered.event.keyCode == TabKeystroke::tabKeyCode &&
          delivered.event.type == platform::EventType::keyDown) {
        ++count;
      }
    }
    return count;
  }
  // Runs a settle to its answer on virtual time.
  bool settle() {
    std::optional<bool> answer;
    // The coroutine gets its references as parameters and captures nothing. Both the model and the
    // answer outlive the task, which is local to this function.
    auto run = [](ThenTabModel& tab, std::optional<bool>& out) -> platform::Task<> {
      platform::Task<bool> settling = tab.settleBeforeAPaste();
      out = co_await std::move(settling);
    };
    platform::Task<> task = platform::spawn(desktop.executor(), run(model(), answer));
    // Steps of 1 ms let the test see the answer within a millisecond of its coming. The 400 ms
    // limit is well past the 176 ms that 22 pauses of 8 ms take, and turns a settle that hangs
    // into a failed expectation.
    for (int step = 0; step < 400 && !answer; ++step) desktop.advance(1ms);
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(false);
  }

  // Order matters: the journal and services use the desktop, and the model uses them all. Declared
  // last, the model is destroyed first, while everything its callbacks touch still exists.
  platform::sim::Desktop desktop;
  kit::Journal journal{200, [this] { return desktop.clock().uptimeNanoseconds(); }};
  TabKeystroke::Services services{desktop.keyEvents(), journal, desktop.executor().main()};
  std::optional<uint64_t> seenModifiers;
  bool tapTells = false;
  bool switchOn = true;
  bool flowOn = true;
  std::vector<std::string> remarks;
  std::vector<std::string> notices;
  std::vector<bool> owedChanges;
  std::optional<ThenTabModel> model_;
};

TEST_F(ThenTabModelTest, PressesTabFortyMillisecondsAfterAQuietPaste) {
  model().pasteLeft(textPaste(), "Notes");
  EXPECT_TRUE(model().isOwed());
  // At 32 ms nothing has gone out, and 8 ms more makes 40. The waitedMs of 40 shows that the Tab
  // went at that very look and not merely somewhere in between.
  desktop.advance(32ms);
  EXPECT_EQ(tabsPressed(), 0);
  desktop.advance(8ms);
  EXPECT_EQ(tabsPressed(), 1);
  EXPECT_FALSE(model().isOwed());
  EXPECT_EQ(kinds(), (std::vector<std::string>{"tab.owed", "tab.post"}));
  EXPECT_EQ(field("tab.owed", "held"), "false");
  EXPECT_EQ(field("tab.post", "waitedMs"), "40");
  EXPECT_EQ(field("tab.post", "refused"), "0");
  EXPECT_EQ(remarks, std::vector<std::string>{"Tab was pressed for you."});
  EXPECT_EQ(owedChanges, (std::vector<bool>{true, false}));
  EXPECT_TRUE(notices.empty());
}

TEST_F(ThenTabModelTest, WaitsForHeldModifiersAndDropsThemAfterTheirTime) {
  desktop.keyEvents().hold(platform::EventFlags::command);
  model().pasteLeft(textPaste(), "Notes");
  desktop.advance(300ms);
  EXPECT_TRUE(model().isOwed());
  // The 40 ms are long past, so the held Command is all that keeps the Tab back, and it goes
  // within 8 ms of the release.
  desktop.keyEvents().hold(0);
  desktop.advance(8ms);
  EXPECT_EQ(tabsPressed(), 1);

  // The modifier the tap saw last counts as held too.
  seenModifiers = platform::EventFlags::option;
  model().pasteLeft(textPaste(), "Notes");
  // Here the modifier is never released, so the wait runs out: the Tab is dropped with a notice,
  // and the count of pressed Tabs stays at the one from the first half.
  desktop.advance(1504ms);
  EXPECT_FALSE(model().isOwed());
  EXPECT_EQ(tabsPressed(), 1);
  EXPECT_EQ(field("tab.drop", "reason"), "modifiersHeld");
  EXPECT_EQ(notices, std::vector<std::string>{"Tab was not pressed"});
}

TEST_F(ThenTabModelTest, SwallowsThePasteChordWhileTheTabWaitsForCommand) {
  EXPECT_FALSE(model().refusesAPaste());  // nothing owed
  desktop.keyEvents().hold(platform::EventFlags::command);
  model().pasteLeft(textPaste(), "Notes");
  desktop.advance(100ms);
  // No time passes between the press and the call below, so no look of the watch can see this key
  // before refusesAPaste has counted it as the model's own.
  desktop.keyEvents().press(9, platform::EventFlags::command);  // the chord counts no key of the person's
  EXPECT_TRUE(model().refusesAPaste());
  EXPECT_EQ(field("tab.pasteRefused", "by"), "tap");
  EXPECT_EQ(notices, std::vector<std::string>{"Not pasted"});
  desktop.keyEvents().hold(0);
  desktop.advance(8ms);
  EXPECT_EQ(tabsPressed(), 1);
  EXPECT_EQ(field("tab.post", "refused"), "1");
  // The Tab has been pressed by now, so the same chord goes through.
  EXPECT_FALSE(model().refusesAPaste());
}

TEST_F(ThenTabModelTest, DropsSilentlyWhenThePersonMovesOn) {
  struct Case {
    const char* name;
    std::function<void(ThenTabModelTest&)> act;
    const char* reason;
  };
  // Each case makes one change while a Tab waits and names the drop it must cause. The tap case
  // raises no system key count, so its drop can come only from the key that personKeyPressed
  // counts.
  const std::vector<Case> cases = {
      {"a key counted by the system", [](auto& t) { t.desktop.keyEvents().press(0); }, "personKey"},
      {"a key reported by the tap",
       [](auto& t) {
         t.tapTells = true;
         t.model().personKeyPressed();
       },
       "personKey"},
      {"a click", [](auto& t) { t.desktop.keyEvents().click(); }, "personClick"},
      {"another application in front", [](auto& t) { t.desktop.workspace().activate(200); }, "frontChanged"},
      {"the Flow switched off", [](auto& t) { t.flowOn = false; }, "flowOff"},
      {"Tab after paste switched off", [](auto& t) { t.switchOn = false; }, "turnedOff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ThenTabModelTest& t = *this;
    // A new model and an empty journal for each case: field returns the oldest match, so a drop
    // left from the case before would hide this one. Key and click counts carry over harmlessly,
    // since pasteLeft records them afresh.
    t.model_.reset();
    t.journal.clear();
    t.tapTells = false;
    t.flowOn = t.switchOn = true;
    t.desktop.workspace().activate(notesPID);
    t.desktop.keyEvents().hold(platform::EventFlags::shift);  // keeps the Tab waiting
    t.model().pasteLeft(textPaste(), "Notes");
    t.desktop.advance(10ms);
    c.act(t);
    t.desktop.advance(120ms);  // past the doubt window
    EXPECT_FALSE(t.model().isOwed());
    EXPECT_EQ(t.field("tab.drop", "reason"), c.reason);
    t.desktop.keyEvents().hold(0);
  }
  // Checked after all the cases: none of these drops shows a notice, and no Tab slipped out in
  // between.
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(tabsPressed(), 0);
}

TEST_F(ThenTabModelTest, ASecondPasteEndsTheFirstTabAndQuitForgetsIt) {
  desktop.keyEvents().hold(platform::EventFlags::shift);
  model().pasteLeft(textPaste(), "Notes");
  model().pasteLeft(textPaste(), "Notes");
  EXPECT_EQ(field("tab.drop", "reason"), "pasteLeft");
  // The second paste first drops Tab 1, then opens turn 2.
  EXPECT_EQ(model().state().value().turn, 2);
  model().forget(ThenTab::Drop::flowOff);
  EXPECT_FALSE(model().isOwed());
  EXPECT_EQ(journal.tail(1)[0].fields.at("reason"), "flowOff");
  model().forget(ThenTab::Drop::flowOff);  // harmless again
  // Two pairs for two turns: the last forget found nothing owed and added no fifth entry.
  EXPECT_EQ(owedChanges, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ThenTabModelTest, SkipsAreJournalledAndOnlyTwoAreRemarked) {
  auto noKeys = textPaste();
  noKeys.canSendKeys = false;
  model().pasteLeft(noKeys, "Notes");
  auto terminal = textPaste();
  terminal.frontBundleID = "com.apple.Terminal";
  // Without a name for the application the remark falls back to "this app".
  model().pasteLeft(terminal, std::nullopt);
  auto finder = textPaste();
  finder.frontBundleID = std::string(ThenTab::finder);
  model().pasteLeft(finder, "Finder");
  auto off = textPaste();
  off.isOn = false;
  model().pasteLeft(off, "Notes");
  // Four pastes give three events, because a skip for being off is not journalled. Of those three,
  // the Finder one has no remark.
  EXPECT_EQ(kinds(), (std::vector<std::string>{"tab.skip", "tab.skip", "tab.skip"}));
  EXPECT_EQ(remarks, (std::vector<std::string>{
                         "Tab was not pressed: Tavilune needs Accessibility to press a key.",
                         "Tab was not pressed: this app uses it for something else."}));
  EXPECT_FALSE(model().isOwed());
}

TEST_F(ThenTabModelTest, ForcedOnDecidesWithoutTheConnectedSwitch) {
  switchOn = false;
  EXPECT_FALSE(model().isOn("com.example.notes"));
  model().forcedOn = true;
  EXPECT_TRUE(model().isOn("com.example.notes"));
}

TEST_F(ThenTabModelTest, ASystemPasteWaitsForTheTabAndClaimsItsOwnTrigger) {
  EXPECT_TRUE(settle());  // nothing owed
  model().pasteLeft(textPaste(), "Notes");
  // The key comes after the paste has recorded its counts, so unclaimed it would stand as a key of
  // the person's and could drop the Tab.
  desktop.keyEvents().press(0);  // the hot key that starts the paste
  EXPECT_TRUE(settle());
  EXPECT_EQ(tabsPressed(), 1);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"tab.owed", "tab.post"}));
}

TEST_F(ThenTabModelTest, ASystemPasteIsRefusedWhileAModifierIsHeldOrTheTabFailed) {
  desktop.keyEvents().hold(platform::EventFlags::command);
  model().pasteLeft(textPaste(), "Notes");
  // Refused at the first look, as Command is down. The Tab stays owed, which lets the next settle
  // go on with it.
  EXPECT_FALSE(settle());
  EXPECT_EQ(field("tab.pasteRefused", "by"), "model");
  EXPECT_EQ(field("tab.pasteRefused", "held"), "true");
  EXPECT_EQ(notices, std::vector<std::string>{"Not pasted"});
  EXPECT_TRUE(model().isOwed());

  desktop.keyEvents().hold(0);
  desktop.keyEvents().failEventCreation(true);
  EXPECT_FALSE(settle());  // the Tab could not be sent: the person presses it first
  EXPECT_EQ(field("tab.drop", "reason"), "notPosted");
  // lastEnd still says notPosted, but with nothing owed settleBeforeAPaste answers true before it
  // reads it.
  EXPECT_TRUE(settle());   // a later paste finds no Tab owed
}

TEST_F(ThenTabModelTest, ASystemPasteWaitsAtMostTwentyThreeLooks) {
  // Must be the first call to model, or this timing would be ignored.
  model(ThenTab::Timing{.afterPasteMs = 40, .waitMs = 1500, .lookEveryMs = 8, .claimMs = 1000});
  model().pasteLeft(textPaste(), "Notes");
  desktop.keyEvents().press(0);
  desktop.keyEvents().press(1);  // one key claimed, one in doubt for longer than the looks last
  const auto started = desktop.clock().uptime();
  EXPECT_FALSE(settle());
  EXPECT_EQ(field("tab.pasteRefused", "held"), "false");
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      desktop.clock().uptime() - started);
  // Look 1 comes at once and look 23 after 22 pauses of 8 ms, so 176 ms. The 2 ms above that allow
  // for settle moving the clock in steps of 1 ms.
  EXPECT_GE(waited.count(), 22 * 8);
  EXPECT_LE(waited.count(), 22 * 8 + 2);
}

}  // namespace
}  // namespace tavilune::app
