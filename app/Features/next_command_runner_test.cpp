// The Next command in each tier: without Accessibility it hands copies to the
// clipboard one by one, each taken only when the next press finds it still
// there; with it, it pastes through the Flow controller.
#include "app/Features/next_command_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/pasting_world.h"

namespace tavilune::app {
namespace {

using testing::PastingWorld;
using Written = kit::PasteTransaction::Written;

// Adds a real runner to the pasting world, with hooks that use its simulated clipboard, writer and
// files. The base is built first, so the services and the Flow exist when the runner takes
// references to them.
struct NextWorld : PastingWorld {
  // What the next write answers instead of writing; none writes for real.
  std::optional<Written> writeAnswer;
  NextCommandRunner next{services,
                         flow,
                         {.changeCount = [this] { return paste.board.changeCount(); },
                          .write =
                              [this](const NextCommandRunner::Representations& reps) {
                                // A canned answer returns without touching the clipboard, so a
                                // test can expect the change count to stay as it was.
                                if (writeAnswer) return *writeAnswer;
                                return paste.writer.write(reps, *paste.monitor, PasteForm{});
                              },
                          .missingFile =
                              [this](const NextCommandRunner::Representations& reps) {
                                return paste.files.missingFile(reps);
                              }}};

  explicit NextWorld(bool accessibility = false) : PastingWorld(accessibility) {}
  std::optional<std::string> clipboardText() {
    // The result has two layers that can each be empty, and both are tested before the bytes are
    // read.
    auto bytes = paste.board.data(0, "public.utf8-plain-text");
    if (!bytes || !*bytes) return std::nullopt;
    return std::string((*bytes)->begin(), (*bytes)->end());
  }
  // Field values are compared as text, which is why the tests expect "3" and "true" in quotes.
  std::vector<kit::Journal::Fields> journalled(std::string_view kind) const {
    std::vector<kit::Journal::Fields> fields;
    for (const auto& event : paste.events(kind)) fields.push_back(event.fields);
    return fields;
  }
};

// Three copies need four presses: the first only hands over Ada, the next two each take one copy
// and hand over another, and the fourth takes Linus with nothing left to hand over.
TEST(NextCommandRunner, WithoutAccessibilityHandsEachCopyOverAndTakesItOnTheNextPress) {
  NextWorld w;
  const std::string ada = w.copy("Ada");
  const std::string grace = w.copy("Grace");
  const std::string linus = w.copy("Linus");

  w.next.run("hotkey");
  EXPECT_EQ(w.clipboardText(), "Ada");
  EXPECT_EQ(w.next.handedID(), ada);
  EXPECT_EQ(w.waiting().size(), 3u);  // not taken until the next press
  ASSERT_EQ(w.journalled("next.copy").size(), 1u);
  // "Ada" is three bytes long, and all three copies are still pending because a hand-over gives
  // its ticket back.
  EXPECT_EQ(w.journalled("next.copy")[0],
            (kit::Journal::Fields{{"id", ada.substr(0, 8)}, {"bytes", "3"}, {"pending", "3"}}));

  w.next.run("menu");  // Ada was pasted by the person: the clipboard is untouched
  EXPECT_EQ(w.clipboardText(), "Grace");
  EXPECT_EQ(w.next.handedID(), grace);
  EXPECT_EQ(w.waiting(), (std::vector<std::string>{"Grace", "Linus"}));
  w.next.run("menu");
  EXPECT_EQ(w.next.handedID(), linus);
  w.next.run("menu");  // the last one: taken, and nothing is handed any more

  EXPECT_TRUE(w.waiting().empty());
  EXPECT_FALSE(w.next.state().value().handed);
  const auto consumed = w.journalled("next.consume");
  // One entry for each of the last three presses. The first press had nothing to take and adds
  // none.
  ASSERT_EQ(consumed.size(), 3u);
  EXPECT_EQ(consumed[0].at("consumed"), "true");
  EXPECT_EQ(w.journalled("next.run")[0],
            (kit::Journal::Fields{{"tier", "copyNext"}, {"from", "hotkey"}, {"pending", "3"}}));
  // The Flow hears of an outcome once for each copy taken, not once for each press, so four
  // presses give three calls.
  EXPECT_EQ(
      std::count(w.flow.calls.lines().begin(), w.flow.calls.lines().end(), "handlePasteOutcome"),
      3);
}

// Ada has been pasted already and is armed to go again. The repeat's ticket consumes nothing, so
// it is committed at once and Grace stays the only copy waiting.
TEST(NextCommandRunner, ARepeatIsHandedOverAsSentAndTakesNoCopy) {
  NextWorld w;
  w.copy("Ada");
  w.copy("Grace");
  w.personPastes();
  // A repeat needs an earlier paste to repeat, which is why personPastes() comes first.
  ASSERT_TRUE(w.store.armRepeat());

  w.next.run("hotkey");

  EXPECT_EQ(w.clipboardText(), "Ada");
  EXPECT_EQ(w.waiting(), std::vector<std::string>{"Grace"});
  EXPECT_TRUE(std::holds_alternative<core::arming::Next>(w.store.arming()));  // spent, and shown
}

TEST(NextCommandRunner, AnotherCopyMeanwhileHandsTheSameCopyOverAgain) {
  NextWorld w;
  const std::string ada = w.copy("Ada");
  w.copy("Grace");
  w.next.run("hotkey");
  // Moves the change count past the one stored with the hand-over, which is how the runner learns
  // that Ada is no longer there.
  w.paste.board.copyText("something else");
  EXPECT_FALSE(w.next.handedID());  // no longer on the clipboard

  w.next.run("hotkey");

  EXPECT_EQ(w.clipboardText(), "Ada");
  EXPECT_EQ(w.next.handedID(), ada);
  EXPECT_EQ(w.waiting().size(), 2u);
  // The first hand-over was never counted as used, so the second press does not even try to take
  // Ada.
  EXPECT_TRUE(w.journalled("next.consume").empty());
}

// In the first two cases the press ends before anything is written; in the other three the write
// itself is refused. Each case must show its one notice, keep the copy waiting and remember no
// hand-over.
TEST(NextCommandRunner, WithoutAccessibilityRefusesWithOneNoticeAndTakesNothing) {
  struct Case {
    const char* name;
    bool flowOn = true;
    bool copies = true;
    std::optional<Written> write;
    // The notice expected in the command slot; `how` is the word expected in the journal and is
    // absent where the press never got as far as a write.
    std::optional<Notice> notice;
    std::optional<std::string> how;
  } cases[] = {
      {"Flow off", false, true, std::nullopt, Notice::flowOff, std::nullopt},
      {"nothing waits", true, false, std::nullopt, Notice::nothingToPaste, std::nullopt},
      {"write refused", true, true, Written::refused(), Notice::itemNotPrepared, "refused"},
      {"pasteboard busy", true, true, Written::busy(), Notice::copyStillBeingRead, "busy"},
      {"clipboard changed", true, true, Written::overtaken(), Notice::clipboardChangedWhilePasting,
       "overtaken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextWorld w;
    if (c.copies) w.copy("Ada");
    // Switched off only after the copy is made, so the copy is in the Flow and still counted as
    // waiting at the end.
    if (!c.flowOn) {
      w.store.setOn(false);
    }
    w.writeAnswer = c.write;
    // Read after the setup, so the comparison below covers only what the press did.
    const int64_t change = w.paste.board.changeCount();

    w.next.run("menu");

    EXPECT_EQ(w.commandNotice(), c.notice);
    EXPECT_EQ(w.paste.board.changeCount(), change);
    EXPECT_FALSE(w.next.state().value().handed);
    EXPECT_EQ(w.waiting().size(), c.copies ? 1u : 0u);
    const auto refused = w.journalled("next.copy.refused");
    EXPECT_EQ(refused.size(), c.how ? 1u : 0u);
    // A failed EXPECT does not stop the test, so the size is tested again before the first entry
    // is read.
    if (c.how && !refused.empty()) {
      EXPECT_EQ(refused[0].at("how"), *c.how);
    }
  }
}

// The press is journalled by the runner and then passed on whole. The Flow here records the call,
// so the clipboard stays without text, which shows that the runner wrote nothing itself.
TEST(NextCommandRunner, WithAccessibilityPastesThroughTheFlowController) {
  NextWorld w(/*accessibility=*/true);
  w.copy("Ada");
  w.next.run("notif");
  EXPECT_EQ(w.flow.calls.lines(), std::vector<std::string>{"pasteNextFromTheNotif"});
  EXPECT_EQ(w.journalled("next.run")[0].at("tier"), "nextPastes");
  EXPECT_FALSE(w.clipboardText());
}

TEST(NextCommandRunner, DoesNothingAtAllWhileARunHoldsTheFlow) {
  // The Flow can be held by a form fill or by a run elsewhere. The conditional below yields the
  // flag itself, so each round sets just one of the two.
  for (bool fill : {true, false}) {
    NextWorld w;
    w.copy("Ada");
    (fill ? w.destinations.fillIsOn : w.destinations.runElsewhere) = true;
    w.next.run("hotkey");
    // Even the entry for the press is missing, because the runner returns before it journals.
    EXPECT_TRUE(w.journalled("next.run").empty());
    EXPECT_FALSE(w.clipboardText());
    EXPECT_FALSE(w.commandNotice());
  }
}

// Tells apart two ways of losing the hand-over: a tier that pastes only stops naming it, while
// switching the Flow off erases it.
TEST(NextCommandRunner, ForgetsTheHandedCopyWhenTheFlowGoesOffOrTheTierSendsPastes) {
  NextWorld w;
  const std::string ada = w.copy("Ada");
  w.next.run("hotkey");
  ASSERT_EQ(w.next.handedID(), ada);

  w.desktop.system().setAccessibility(true);
  // The runner reads the tier from the environment, which learns of the new permission through
  // this refresh.
  w.environment->refreshPermissions();
  EXPECT_FALSE(w.next.handedID());  // remembered, but not the tier's to name
  EXPECT_TRUE(w.next.state().value().handed);

  // No press follows; the runner's own watch on the store clears the hand-over.
  w.store.setOn(false);
  EXPECT_FALSE(w.next.state().value().handed);
}

}  // namespace
}  // namespace tavilune::app
