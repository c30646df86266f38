// The paste road through the composition root's key wiring on the simulated
// desktop: the paste chord in a text application, a busy main thread, Tab
// after paste and what quitting lets go of.
#include <gtest/gtest.h>

#include <chrono>

#include "app/Controllers/app_state.h"
#include "app/testing/test_application.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::EventFlags::command;

constexpr int64_t vKey = 9;

class AppStatePasteTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  void SetUp() override {
    app = startWithNotes();
    copyOnTheDesktop("Ada");
    copyOnTheDesktop("Grace");
    ASSERT_EQ(app->store().statusView().pending, 2u);
  }
  void TearDown() override {
    if (app) app->prepareForTermination();
  }

  platform::sim::KeyEvents& keys() { return desktop.keyEvents(); }
  // Another application copies and the Flow's clipboard watch reads it.
  void copyOnTheDesktop(const std::string& text) {
    desktop.pasteboards().general().copyText(text);
    desktop.advance(1s);
    desktop.runUntilIdle();
  }
  // Runs the main thread until every key sent has passed the tap and reached the application.
  void settle() {
    keys().waitUntil([&] { return keys().inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
    desktop.runUntilIdle();
  }
  void pressPasteChord() {
    keys().hold(command);
    keys().press(vKey);
    keys().hold(0);
  }
  std::string field(const std::string& name) {
    return desktop.textApps().text("Notes", name).value_or("(no field)");
  }
  std::unique_ptr<testing::AppUnderTest> app;
};

TEST_F(AppStatePasteTest, ThePasteChordPastesTheNextCopyAndTypedKeysFollowInOrder) {
  ASSERT_TRUE(app->coordinator() && app->coordinator()->keyTap());
  pressPasteChord();
  keys().press(11);  // "b", typed right behind the paste
  keys().press(8);   // "c"
  settle();
  EXPECT_EQ(field("title"), "Adabc");
  EXPECT_EQ(app->store().statusView().pending, 1u);
  EXPECT_EQ(events("paste.commit").at(0).fields.at("at"), "keyUp");

  desktop.advance(300ms);
  pressPasteChord();
  settle();
  EXPECT_EQ(field("title"), "AdabcGrace");
  EXPECT_EQ(app->store().statusView().pending, 0u);
  // Each copy was pasted once, in the order it was copied.
  std::vector<std::string> copied;
  std::vector<std::string> pasted;
  for (const auto& e : events("copy.result")) copied.push_back(e.fields.at("id"));
  for (const auto& e : events("paste.commit")) pasted.push_back(e.fields.at("id"));
  EXPECT_EQ(copied.size(), 2u);
  EXPECT_EQ(pasted, copied);
}

TEST_F(AppStatePasteTest, ABusyMainThreadRefusesThePasteAndSaysSo) {
  keys().hold(command);
  keys().keyDown(vKey, command);
  desktop.virtualClock().runTurns();        // the tap waits for the main thread
  desktop.virtualClock().advance(250ms);    // which never gets to it
  keys().waitUntil([&] { return keys().inFlight() == 0; }, [] {});
  keys().keyUp(vKey, command);
  keys().hold(0);
  settle();
  EXPECT_EQ(field("title"), "");
  EXPECT_EQ(events("tap.mainBusy").at(0).fields.at("paste"), "true");
  EXPECT_EQ(events("paste.refused").at(0).fields,
            (kit::Journal::Fields{{"reason", "mainBusy"}, {"via", "tap"}}));
  EXPECT_TRUE(barNotice(*app).has_value());
  EXPECT_FALSE(events("notif.refusal").empty());
  EXPECT_EQ(app->store().statusView().pending, 2u);
}

TEST_F(AppStatePasteTest, TabAfterPasteWaitsForCommandAndHoldsTheNextPasteBack) {
  desktop.defaults().setBool(AppState::tabAfterPasteKey, true);
  keys().hold(command);
  keys().press(vKey, command);  // Command stays down after the paste
  settle();
  // The Flow hands the paste that left to Tab after paste, which owes a Tab.
  ASSERT_TRUE(app->thenTab().isOwed());

  // A second paste while the Tab waits for Command, held within the settle
  // time or straight after it: both are swallowed.
  for (auto after : {100ms, 300ms}) {
    desktop.advance(after);
    keys().press(vKey, command);
    settle();
    EXPECT_EQ(events("tap.paste").back().fields.at("decision"), "swallowTabOwed");
    ASSERT_TRUE(barNotice(*app).has_value());
    EXPECT_EQ(barNotice(*app)->title, "Not pasted");
    EXPECT_EQ(field("title"), "Ada");
  }

  keys().hold(0);  // letting go of Command presses the Tab
  settle();
  desktop.advance(8ms);
  settle();
  EXPECT_FALSE(app->thenTab().isOwed());
  EXPECT_EQ(barReason(*app), "Tab was pressed for you.");
  EXPECT_EQ(desktop.textApps().app("Notes")->focused, 1u);

  pressPasteChord();
  settle();
  EXPECT_EQ(field("body"), "Grace");
}

TEST_F(AppStatePasteTest, QuittingReleasesTheHotKeysStopsTheTapAndForgetsAnOwedTab) {
  desktop.defaults().setBool(AppState::tabAfterPasteKey, true);
  app->hotKeys().start();
  EXPECT_FALSE(desktop.hotKeys().registered().empty());
  keys().hold(command);
  app->thenTab().pasteLeft({.isOn = true,
                           .flowOn = true,
                           .canSendKeys = true,
                           .isText = true,
                           .endsTheFlow = false,
                           .record = kit::ThenTab::Record::none,
                           .frontBundleID = desktop.textApps().app("Notes")->bundleID,
                           .ownBundleID = std::nullopt,
                           .inARun = false,
                           .left = true},
                          "Notes");
  app->prepareForTermination();
  EXPECT_TRUE(desktop.hotKeys().registered().empty());
  EXPECT_EQ(app->coordinator()->keyTap(), nullptr);
  EXPECT_EQ(events("held.flush").at(0).fields.at("reason"), "stop");
  EXPECT_EQ(events("tab.drop").at(0).fields.at("reason"), "flowOff");
  app->prepareForTermination();  // harmless again
  EXPECT_EQ(events("held.flush").size(), 1u);
  keys().hold(0);
}

}  // namespace
}  // namespace tavilune::app
