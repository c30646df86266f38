// The bar on the simulated desktop: the end of the Flow said, asked about and
// turned off on virtual time, what cancels a pending end, notices and offers
// with their times, the Yes key answering the button the bar shows, and the
// refresh: one for the changes of one turn, only for the settings the bar
// shows, and what it drops, keeps and publishes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/Controllers/app_state.h"
#include "app/testing/test_application.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Paper/once_per_app.h"
#include "app/Paper/paper_wiring.h"
#include "app/Services/settings_store.h"
#include "platform/sim/appearance.h"

namespace tavilune::app {
namespace pile_presenter_bar_test {
namespace {

using namespace std::chrono_literals;
using platform::EventFlags::command;
using Fields = kit::Journal::Fields;

constexpr int64_t vKey = 9;

class PilePresenterBarTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  void SetUp() override {
    app = startWithNotes();
  }
  void TearDown() override {
    if (app) app->prepareForTermination();
  }

  PilePresenterModel& presenter() { return bar(*app); }
  const PilePresenterModel::State& shown() { return presenter().state().value(); }
  void copyOnTheDesktop(const std::string& text) {
    desktop.pasteboards().general().copyText(text);
    desktop.advance(1s);
    desktop.runUntilIdle();
  }
  void paste() {
    auto& keys = desktop.keyEvents();
    keys.hold(command);
    keys.press(vKey);
    keys.hold(0);
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
    desktop.runUntilIdle();
  }
  void wait(platform::Nanoseconds time) {
    desktop.advance(time);
    desktop.runUntilIdle();
  }
  // Refreshes run by the time the main queue has nothing left to do.
  int refreshesOf(const std::function<void()>& change) {
    const int before = presenter().refreshes();
    change();
    desktop.runUntilIdle();
    return presenter().refreshes() - before;
  }
  void changeSettings(const std::function<void(AppSettings&)>& change) {
    AppSettings s = app->settingsStore().settings();
    change(s);
    app->settingsStore().setSettings(s);
  }
  bool asksToKeepTheFlowOn() {
    const auto* offer = std::get_if<kit::NotifState::Offer>(&shown().notif.value);
    return offer != nullptr && std::holds_alternative<kit::NotifOffer::KeepFlowOn>(offer->offer.value);
  }
  // The fields of the last event of a kind; none without one.
  Fields last(const std::string& kind) {
    const auto found = events(kind);
    return found.empty() ? Fields{} : found.back().fields;
  }
  std::unique_ptr<testing::AppUnderTest> app;
};

TEST_F(PilePresenterBarTest, TheEndOfTheFlowIsSaidThenAskedOnceThenTurnsTheFlowOff) {
  copyOnTheDesktop("Ada");
  paste();
  ASSERT_TRUE(std::holds_alternative<kit::NotifState::AllPasted>(shown().notif.value));
  EXPECT_TRUE(shown().isShown);

  wait(3900ms);  // still saying that everything was pasted
  EXPECT_FALSE(asksToKeepTheFlowOn());
  wait(200ms);
  ASSERT_TRUE(asksToKeepTheFlowOn());
  EXPECT_TRUE(app->settingsStore().askedToKeepFlowOn());
  EXPECT_EQ(last("notif.offer"), (Fields{{"name", "keepFlowOn"}}));
  EXPECT_EQ(last("proposal.stay"), (Fields{{"kind", "keepFlowOn"}, {"seconds", "8"}}));
  EXPECT_TRUE(app->store().isOn());

  // Unanswered, the question runs out and the Flow turns itself off, the bar
  // still saying that everything was pasted.
  wait(8100ms);
  EXPECT_FALSE(app->store().isOn());
  ASSERT_EQ(events("flow.ended").size(), 1u);
  EXPECT_TRUE(presenter().endedItself());
  EXPECT_TRUE(std::holds_alternative<kit::NotifState::AllPasted>(shown().notif.value));

  // The next Flow that ends is never asked about again.
  app->flow().setFlowMode(true);
  desktop.runUntilIdle();
  EXPECT_FALSE(presenter().endedItself());
  copyOnTheDesktop("Grace");
  paste();
  wait(4100ms);
  EXPECT_FALSE(asksToKeepTheFlowOn());
  const auto offers = events("notif.offer");
  EXPECT_EQ(std::count_if(offers.begin(), offers.end(),
                          [](const auto& e) { return e.fields.at("name") == "keepFlowOn"; }),
            1);
  EXPECT_EQ(events("flow.ended").size(), 2u);
}

// The keep-on question stays the proposals' seconds, the first one on a fresh
// home too (it is never held as the first of its kind), and until answered
// only while an assistive technology runs.
TEST_F(PilePresenterBarTest, TheKeepOnQuestionStaysItsSecondsUnlessAssistiveTechnologyRuns) {
  app->paper().start();  // the settings wiring: proposal rules and first-of-kind on this home
  desktop.runUntilIdle();
  // Each row asks again as if never asked.
  const struct {
    const char* name;
    bool voiceOver;
    std::string seconds;
    bool goneAfterNineSeconds;
  } cases[] = {
      {"first ever on a fresh home", false, "4", true},  // the wiring's default stay
      {"asked again", false, "4", true},
      {"asked again, VoiceOver running", true, "-1", false},
  };
  size_t ended = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& appearance = static_cast<platform::sim::AppearanceSource&>(desktop.appearance());
    platform::Appearance system = appearance.current();
    system.voiceOver = c.voiceOver;
    appearance.set(system);
    app->settingsStore().setAskedToKeepFlowOn(false);
    app->flow().setFlowMode(true);
    desktop.runUntilIdle();
    copyOnTheDesktop(c.name);
    paste();
    wait(4100ms);
    ASSERT_TRUE(asksToKeepTheFlowOn());
    EXPECT_EQ(last("proposal.stay"), (Fields{{"kind", "keepFlowOn"}, {"seconds", c.seconds}}));
    wait(9s);
    EXPECT_EQ(asksToKeepTheFlowOn(), !c.goneAfterNineSeconds);
    if (!c.goneAfterNineSeconds) {
      EXPECT_TRUE(app->store().isOn()) << "a question that stays keeps the Flow on until answered";
      EXPECT_EQ(events("flow.ended").size(), ended);
      EXPECT_TRUE(presenter().dismissTheOffer());
      desktop.runUntilIdle();
    }
    // Unanswered, it ends the Flow.
    EXPECT_FALSE(app->store().isOn());
    EXPECT_EQ(events("flow.ended").size(), ++ended);
  }
  // Never asked whether it was the first of its kind, so that stays unused.
  EXPECT_TRUE(OncePerApp(desktop.defaults()).firstTime("first.keepFlowOn", "*"));
}

TEST_F(PilePresenterBarTest, UnderReduceMotionAPullLeavesThePileClosed) {
  copyOnTheDesktop("Ada");
  copyOnTheDesktop("Grace");
  const struct {
    bool reduceMotion;
    PilePresenter::PileState afterAPull;
  } cases[] = {
      {false, PilePresenter::PileState::pulling},
      {true, PilePresenter::PileState::closed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reduceMotion ? "Reduce Motion on" : "Reduce Motion off");
    static_cast<platform::sim::AppearanceSource&>(desktop.appearance()).setReduceMotion(c.reduceMotion);
    desktop.runUntilIdle();
    presenter().perform({PilePresenterModel::Intent::Pull{40}});
    EXPECT_EQ(presenter().pileState, c.afterAPull);
    presenter().closePile("pull", false);
    desktop.runUntilIdle();
  }
}

TEST_F(PilePresenterBarTest, APendingEndStartsAgainAfterEveryPasteAndCopy) {
  copyOnTheDesktop("Ada");
  paste();  // the end is said from here
  wait(2s);
  copyOnTheDesktop("Grace");  // 3 s after the first end began
  paste();
  wait(3s);  // 7 s after the first end: it would have ended by now
  EXPECT_TRUE(app->store().isOn());
  EXPECT_FALSE(asksToKeepTheFlowOn());
  EXPECT_TRUE(events("flow.ended").empty());
  copyOnTheDesktop("Lin");  // a copy that joins cancels the end; the Flow waits
  wait(10s);
  EXPECT_TRUE(app->store().isOn());
  EXPECT_EQ(app->store().statusView().pending, 1u);
  EXPECT_TRUE(events("flow.ended").empty());
}

TEST_F(PilePresenterBarTest, TheFlowSwitchedOffAndOnInOneTurnStartsTheEndAgain) {
  copyOnTheDesktop("Ada");
  paste();
  wait(3s);
  // Off and on again before the bar looked: the end counts from here.
  app->flow().setFlowMode(false);
  app->flow().setFlowMode(true);
  desktop.runUntilIdle();
  wait(2s);
  EXPECT_FALSE(asksToKeepTheFlowOn());
  wait(2100ms);
  EXPECT_TRUE(asksToKeepTheFlowOn());
}

TEST_F(PilePresenterBarTest, AnsweringKeepOnKeepsThisAndLaterFlowsOn) {
  copyOnTheDesktop("Ada");
  paste();
  wait(4100ms);
  ASSERT_TRUE(asksToKeepTheFlowOn());
  presenter().answerTheOffer();
  EXPECT_TRUE(app->settingsStore().keepFlowOnAfterLastPaste());
  EXPECT_EQ(last("flow.keptOn"), (Fields{{"by", "answer"}}));
  EXPECT_EQ(last("notif.answer"), (Fields{{"name", "keepFlowOn"}}));
  wait(20s);
  EXPECT_TRUE(app->store().isOn());
  EXPECT_TRUE(events("flow.ended").empty());
}

TEST_F(PilePresenterBarTest, NoticesStayTheirTimeAndAPasteTakesThemAway) {
  copyOnTheDesktop("Ada");
  copyOnTheDesktop("Grace");
  const double start = presenter().now();
  // "e" and a combining accent read as one character.
  presenter().say({.title = "Ne\u0301", .message = "ab"}, 0, 0);
  EXPECT_EQ(last("notif.refusal"), (Fields{{"words", "4"}}));
  ASSERT_TRUE(barNotice(*app).has_value());
  EXPECT_DOUBLE_EQ(presenter().shownUntil, start + 5);
  wait(4900ms);
  EXPECT_TRUE(barNotice(*app).has_value());
  wait(200ms);
  EXPECT_FALSE(barNotice(*app).has_value());

  presenter().say({.title = "Once", .message = "more"}, 0, 0);
  paste();  // any paste takes a notice away
  EXPECT_FALSE(barNotice(*app).has_value());
  EXPECT_EQ(app->store().statusView().pending, 1u);
}

TEST_F(PilePresenterBarTest, OffersStayTheirTimeOrUntilAnswered) {
  copyOnTheDesktop("Ada");
  struct Case {
    const char* name;
    std::function<void(PilePresenterModel&)> offer;
    std::optional<double> stays;
    std::string journalled;
  };
  const std::vector<Case> cases{
      {"cleared", [](PilePresenterModel& p) { p.flowCleared(2, 0); }, 8.0, "cleared"},
      {"newFlow", [](PilePresenterModel& p) { p.newFlowStarted(3); }, 8.0, "newFlow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double at = presenter().now();
    presenter().shownUntil = 0;
    c.offer(presenter());
    EXPECT_EQ(last("notif.offer"), (Fields{{"name", c.journalled}}));
    EXPECT_DOUBLE_EQ(presenter().shownUntil, at + *c.stays);
  }
  // Cleared and new-Flow offers journal no stay.
  EXPECT_TRUE(events("proposal.stay").empty());

  // A remark takes a standing offer away.
  presenter().said("Noted.");
  EXPECT_EQ(barReason(*app), "Noted.");
  EXPECT_FALSE(std::holds_alternative<kit::NotifState::Offer>(shown().notif.value));
}

TEST_F(PilePresenterBarTest, AWorkProposalsStayFollowsTheRules) {
  struct Case {
    kit::ProposalRules rules;
    bool first;
    std::string kind;
    std::optional<double> stays;
    std::string seconds;
  };
  const std::vector<Case> cases{
      {{.isOn = true, .seconds = 4.9, .assistive = false}, false, "lines", 4.9, "4"},
      {{.isOn = true, .seconds = 4.9, .assistive = false}, true, "lines", std::nullopt, "-1"},
      {{.isOn = true, .seconds = 4.9, .assistive = true}, false, "cells", std::nullopt, "-1"},
      {{.isOn = true, .seconds = std::nullopt, .assistive = false}, false, "records", std::nullopt, "-1"},
      // The keep-on question never asks whether it is the first of its kind.
      {{.isOn = true, .seconds = 8.0, .assistive = false}, true, "keepFlowOn", 8.0, "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    int asked = 0;
    presenter().setSettingsHooks({.proposalRules = [&] { return c.rules; },
                                  .firstProposal =
                                      [&](const std::string&) {
                                        ++asked;
                                        return c.first;
                                      }});
    EXPECT_EQ(presenter().stayOfAWorkProposal(c.kind), c.stays);
    EXPECT_EQ(last("proposal.stay"), (Fields{{"kind", c.kind}, {"seconds", c.seconds}}));
    if (c.rules.assistive || c.kind == "keepFlowOn") {
      EXPECT_EQ(asked, 0);
    }
  }
}

TEST_F(PilePresenterBarTest, TheYesKeyIsTakenWhileAnOfferShowsAndGivenBackAfterItsHold) {
  copyOnTheDesktop("Ada");
  std::vector<bool> taken;
  presenter().setSettingsHooks({.yesKey = [&](bool take) -> std::optional<std::string> {
    taken.push_back(take);
    return take ? std::optional<std::string>("⌥⌘↩") : std::nullopt;
  }});
  const std::string newest = app->store().views().back().id;
  presenter().offer(kit::ItemsOffer{.keep = {.id = newest, .kind = kit::ItemsProposal::Kind::lines, .items = 3}});
  EXPECT_EQ(last("yesKey.asked"), (Fields{{"for", "items.keep"}, {"onScreen", "true"}, {"held", "true"}}));
  EXPECT_EQ(shown().content.buttonKey, std::optional<std::string>("⌥⌘↩"));
  presenter().yesKeyPressed();
  EXPECT_EQ(last("yesKey.press"), (Fields{{"answered", "true"}, {"for", "items.keep"}}));
  EXPECT_EQ(last("notif.answer"), (Fields{{"name", "items.keep"}}));
  EXPECT_EQ(last("yesKey.back"), (Fields{{"for", "none"}, {"onScreen", "false"}, {"held", "false"}}));
  EXPECT_EQ(taken.back(), false);

  // Pressed with nothing asked, the key answers nothing.
  presenter().yesKeyPressed();
  EXPECT_EQ(last("yesKey.press"), (Fields{{"answered", "false"}}));
}

TEST_F(PilePresenterBarTest, EveryOfferTakesTheYesKeyAndTheKeyAnswersIt) {
  presenter().setSettingsHooks({.yesKey = [](bool take) -> std::optional<std::string> {
    return take ? std::optional<std::string>("⌥⌘↩") : std::nullopt;
  }});
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string button;
  };
  const auto newest = [&] { return app->store().views().back().id; };
  // In one run of the application, each offer once answered.
  const std::vector<Case> cases{
      {"keepFlowOn",
       [&] {
         copyOnTheDesktop("Ada");
         paste();
         wait(4100ms);
       },
       "Keep On"},
      {"newFlow", [&] { copyOnTheDesktop("Grace"); },  // after the last paste a copy starts a new Flow
       "Bring Back"},
      {"cleared", [&] { app->flow().clearSequence(); }, "Bring Back"},
      {"records.keep",
       [&] {
         copyOnTheDesktop("Name\tCity\nAda\tLondon\nGrace\tNew York");
         presenter().offer(kit::RecordsOffer{kit::RecordsProposal::make(newest(), 2, 2, {"Name", "City"}, true,
                                                                          std::nullopt, 0)});
       },
       "Yes"},
      {"items.keep",
       [&] {
         copyOnTheDesktop("Ada\nGrace\nEdsger");
         presenter().offer(
             kit::ItemsOffer{.keep = {.id = newest(), .kind = kit::ItemsProposal::Kind::lines, .items = 3}});
       },
       "Yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    ASSERT_TRUE(std::holds_alternative<kit::NotifState::Offer>(shown().notif.value));
    EXPECT_EQ(shown().content.button, c.button);
    EXPECT_TRUE(shown().content.buttonTakesTheYesKey);
    EXPECT_EQ(shown().content.buttonKey, std::optional<std::string>("⌥⌘↩"));
    // Answered only while the key is taken for exactly this button.
    presenter().yesKeyPressed();
    EXPECT_EQ(last("yesKey.press"), (Fields{{"answered", "true"}, {"for", c.name}}));
    EXPECT_EQ(last("notif.answer"), (Fields{{"name", c.name}}));
  }
}

TEST_F(PilePresenterBarTest, TheYesKeyAnswersExactlyTheButtonShown) {
  copyOnTheDesktop("Ada");
  copyOnTheDesktop("Grace");
  presenter().setSettingsHooks({.yesKey = [](bool take) -> std::optional<std::string> {
    return take ? std::optional<std::string>("⌥⌘↩") : std::nullopt;
  }});
  presenter().choosePasteAllAs(kit::PasteShape::withCommas);
  presenter().pileState = PilePresenter::PileState::open;
  int forwardAnswers = 0;
  // Fill Forward says something, but the bar shows the shape's button: the
  // key pastes the shape.
  presenter().setForwardSays(kit::FormNotif{
      .content = {.primary = "Fill forward?", .button = "Fill", .buttonTakesTheYesKey = true},
      .answer = [&] { ++forwardAnswers; }});
  presenter().yesKeyPressed();
  EXPECT_EQ(last("yesKey.press"), (Fields{{"answered", "true"}, {"for", "shape"}}));
  EXPECT_EQ(last("notif.answer"), (Fields{{"name", "shape.withCommas"}}));
  EXPECT_EQ(forwardAnswers, 0);

  // With the chooser set but Destination Mode's line on the bar, the key
  // answers that line and never pastes an unseen shape.
  presenter().setForwardSays(std::nullopt);
  presenter().choosePasteAllAs(kit::PasteShape::lines);
  int formAnswers = 0;
  presenter().setFormSays(kit::FormNotif{
      .content = {.primary = "Fill these fields?", .button = "Fill", .buttonTakesTheYesKey = true},
      .answer = [&] { ++formAnswers; }});
  const auto answers = events("notif.answer").size();
  presenter().yesKeyPressed();
  EXPECT_EQ(formAnswers, 1);
  EXPECT_EQ(events("notif.answer").size(), answers);
  presenter().pasteTheShape();  // the chooser is not shown: nothing is pasted
  EXPECT_EQ(events("notif.answer").size(), answers);
}

// A button that leaves the yes key alone answers only its click.
TEST_F(PilePresenterBarTest, AButtonWithoutTheYesKeyAnswersItsClick) {
  int undos = 0;
  presenter().setFormSays(kit::FormNotif{.content = {.primary = "2 values captured", .button = "Undo"},
                                         .answer = [&] { ++undos; }});
  presenter().yesKeyPressed();
  EXPECT_EQ(undos, 0);
  presenter().answerTheOffer();
  EXPECT_EQ(undos, 1);
}

TEST_F(PilePresenterBarTest, OptionHeldOnTheKeyboardTurnsTheLidsPasteAllIntoTheChooser) {
  copyOnTheDesktop("Ada");
  copyOnTheDesktop("Grace");
  presenter().perform({PilePresenterModel::Intent::TogglePile{}});
  desktop.runUntilIdle();
  const kit::PileHit pasteAll{kit::PileHit::Command{kit::LidCommand::pasteAll}};

  desktop.keyEvents().hold(platform::EventFlags::option);
  presenter().activate(pasteAll);
  EXPECT_EQ(last("pile.intent"), (Fields{{"name", "pasteAllAs.lines"}}));
  EXPECT_EQ(app->store().statusView().pending, 2u);

  // Let go, the same command pastes at once: the key is read as it is now.
  desktop.keyEvents().hold(0);
  presenter().choosePasteAllAs(std::nullopt);
  const auto intents = events("pile.intent").size();
  presenter().activate(pasteAll);
  ASSERT_EQ(events("pile.intent").size(), intents + 1);
  EXPECT_EQ(last("pile.intent"), (Fields{{"name", "pasteAll"}}));
}

TEST_F(PilePresenterBarTest, PasteAllAsRefusesWhatCannotBeShaped) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string reason;
    std::string message;
  };
  const std::vector<Case> cases{
      {"one waits", [&] { copyOnTheDesktop("Ada"); }, "oneWaits",
       "A shape takes two copies or more, and one waits."},
      {"the Flow off", [&] { app->flow().setFlowMode(false); }, "nothingWaits", "No copy waits in the Flow."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    presenter().choosePasteAllAs(std::nullopt);
    EXPECT_EQ(last("shape.refused"), (Fields{{"reason", c.reason}}));
    ASSERT_TRUE(barNotice(*app).has_value());
    EXPECT_EQ(barNotice(*app)->title, "Nothing was pasted");
    EXPECT_EQ(barNotice(*app)->message, c.message);
  }
}

TEST_F(PilePresenterBarTest, TheChangesOfOneTurnGiveOneRefreshAfterThemAll) {
  desktop.runUntilIdle();  // what the launch asked for has run
  PasteFlowStore& store = app->store();
  const int before = presenter().refreshes();
  store.setPlainText(true);
  store.setJoinLines(true);
  changeSettings([](AppSettings& s) { s.copyFeedbackEnabled = false; });
  EXPECT_EQ(presenter().refreshes(), before) << "asked for, not run inside the change";
  desktop.runUntilIdle();
  EXPECT_EQ(presenter().refreshes(), before + 1);
  // One asked for after the queued one ran queues a new one.
  EXPECT_EQ(refreshesOf([&] { store.setPlainText(false); }), 1);
}

TEST_F(PilePresenterBarTest, OnlyTheSettingsTheBarShowsRefreshIt) {
  const struct {
    const char* name;
    std::function<void(AppSettings&)> change;
    int refreshes;
  } cases[] = {
      {"the bar after each copy", [](AppSettings& s) { s.copyFeedbackEnabled = !s.copyFeedbackEnabled; }, 1},
      {"the Next key's chord", [](AppSettings& s) { s.chords[ShortcutCommand::next] = StoredChord::read(45, 0x1A0000); },
       1},
      {"room for the Flow", [](AppSettings& s) { s.maxItems = 40; }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(refreshesOf([&] { changeSettings(c.change); }), c.refreshes) << c.name;
}

TEST_F(PilePresenterBarTest, ARefreshThatChangesNothingPublishesNothing) {
  copyOnTheDesktop("Ada");
  int published = 0;
  auto watch = presenter().state().changes().connect([&](const PilePresenterModel::State&) { ++published; });
  presenter().refresh(true);
  presenter().refresh(false);
  desktop.runUntilIdle();
  EXPECT_EQ(published, 0);
}

TEST_F(PilePresenterBarTest, WhatTheNextRefreshDropsBeforeItsTime) {
  // A copy just taken and pasted at once: the bar no longer says it was just copied.
  copyOnTheDesktop("Ada");
  desktop.pasteboards().general().copyText("Grace");
  desktop.advance(200ms);
  desktop.runUntilIdle();
  ASSERT_TRUE(std::holds_alternative<kit::NotifState::JustCopied>(shown().notif.value));
  paste();
  EXPECT_FALSE(std::holds_alternative<kit::NotifState::JustCopied>(shown().notif.value));

  // A records offer for the newest copy goes once it is no longer the newest,
  // once proposals are off, and once the Flow is off.
  const auto offerRecords = [&] {
    copyOnTheDesktop("Name\tCity\nAda\tLondon\nGrace\tNew York");
    presenter().offer(kit::RecordsOffer{
        kit::RecordsProposal::make(app->store().views().back().id, 2, 2, {"Name", "City"}, true, std::nullopt, 0)});
    return std::holds_alternative<kit::NotifState::Offer>(shown().notif.value);
  };
  const struct {
    const char* name;
    std::function<void()> then;
  } cases[] = {
      {"another copy", [&] { copyOnTheDesktop("Edsger"); }},
      {"proposals off",
       [&] {
         presenter().setSettingsHooks({.proposalRules = [] { return kit::ProposalRules{.isOn = false}; }});
         presenter().refresh(true);
       }},
      {"the Flow off", [&] { app->flow().setFlowMode(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->flow().setFlowMode(true);
    presenter().setSettingsHooks({});
    desktop.runUntilIdle();
    ASSERT_TRUE(offerRecords());
    c.then();
    desktop.runUntilIdle();
    EXPECT_FALSE(std::holds_alternative<kit::NotifState::Offer>(shown().notif.value));
  }
}

// An offer that stays until answered keeps the bar shown and sets no deadline.
TEST_F(PilePresenterBarTest, AQuestionThatStaysUntilAnsweredKeepsTheBarShown) {
  presenter().setSettingsHooks({.proposalRules = [] {
    return kit::ProposalRules{.isOn = true, .seconds = std::nullopt, .assistive = false};
  }});
  copyOnTheDesktop("Ada");
  paste();
  desktop.advance(4100ms);
  desktop.runUntilIdle();
  ASSERT_TRUE(std::holds_alternative<kit::NotifState::Offer>(shown().notif.value));
  // The Yes key's hold runs out within the first minute; nothing wakes the bar after it.
  desktop.advance(1min);
  desktop.runUntilIdle();
  const int before = presenter().refreshes();
  desktop.advance(10min);
  desktop.runUntilIdle();
  EXPECT_TRUE(std::holds_alternative<kit::NotifState::Offer>(shown().notif.value));
  EXPECT_TRUE(shown().isShown);
  EXPECT_EQ(presenter().refreshes(), before) << "no timer woke the bar";
  EXPECT_TRUE(app->store().isOn());
}

}  // namespace
}  // namespace pile_presenter_bar_test
}  // namespace tavilune::app
