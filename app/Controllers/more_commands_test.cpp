// The More commands the composition root runs on the simulated desktop: from
// the menu, from a key (refused when the menu would not offer it), quitting,
// and showing the Flow.
#include "app/Controllers/more_commands.h"

#include <gtest/gtest.h>

#include "app/testing/test_application.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using kit::MoreCommand;

class MoreCommandsTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  std::unique_ptr<testing::AppUnderTest> app = launch();
};

TEST_F(MoreCommandsTest, MoreCommandsRunAndAreJournalled) {
  app->run(MoreCommand::plainText, "menu");
  EXPECT_TRUE(app->store().plainText());
  app->run(MoreCommand::plainText, "menu");
  EXPECT_FALSE(app->store().plainText());
  std::vector<std::string> plain;
  for (const auto& e : events("flow.plainText")) plain.push_back(e.fields.at("on"));
  EXPECT_EQ(plain, (std::vector<std::string>{"true", "false"}));

  // Paste All from the background pastes into the application in front;
  // from our own menu it first goes back to the one used last.
  desktop.application().setActive(false);
  app->run(MoreCommand::pasteAll, "menu");
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command), Notice(Notice::flowOff));
  desktop.application().setActive(true);
  app->run(MoreCommand::pasteAll, "menu");
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command), Notice(Notice::noPasteTarget));
  const auto runs = events("more.run");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs.back().fields, (kit::Journal::Fields{{"name", "pasteAll"}, {"by", "menu"}}));

  int opened = 0;
  app->connectShell({.openSettings = [&] { ++opened; }, .putBarBack = [] {}});
  app->run(MoreCommand::settings, "menu");
  EXPECT_EQ(opened, 1);
}

TEST_F(MoreCommandsTest, QuitFromTheMenuRunsTheSequenceThenTerminates) {
  app->run(MoreCommand::quit, "menu");
  EXPECT_EQ(desktop.application().terminateRequests(), 1);
  desktop.runUntilIdle();
  EXPECT_EQ(desktop.application().exitStatus(), 0);
}

TEST_F(MoreCommandsTest, ARefusedHotKeyIsJournalledAndSaidButNotRun) {
  app->runFromKey(MoreCommand::pasteAll);
  ASSERT_FALSE(events("key.refused").empty());
  const auto refused = events("key.refused").back();
  EXPECT_EQ(refused.kind, "key.refused");
  EXPECT_EQ(refused.fields.at("flow"), "false");
  EXPECT_EQ(refused.fields.at("waiting"), "0");
  EXPECT_EQ(refused.fields.at("busy"), "false");
  EXPECT_TRUE(events("more.run").empty());
  EXPECT_FALSE(app->feedback().shown().value().contains(Notice::Slot::command));
  ASSERT_TRUE(barNotice(*app).has_value());
  EXPECT_EQ(barNotice(*app)->title, "Paste All did not start");
  EXPECT_EQ(events("notif.refusal").size(), 1u);

  // With a copy waiting the key runs Paste All, which here lacks the right to paste.
  copy(*app, "one");
  app->runFromKey(MoreCommand::pasteAll);
  EXPECT_EQ(events("more.run").at(0).fields.at("by"), "key");
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command),
            Notice(Notice::pasteNeedsAccessibility));
  EXPECT_EQ(app->store().statusView().pending, 1u);
}

TEST_F(MoreCommandsTest, ShowingTheFlowWithFindingTogglesThePile) {
  auto& presenter = bar(*app);
  desktop.advance(10s);
  presenter.shownUntil = 100;
  app->showFlow(false);
  desktop.runUntilIdle();
  EXPECT_EQ(presenter.shownUntil, 100);  // never shortened
  EXPECT_EQ(presenter.pileState, PilePresenter::PileState::open);
  app->showFlow(true);  // open: the shortcut closes it
  EXPECT_EQ(presenter.pileState, PilePresenter::PileState::closing);
  app->showFlow(true);  // closing: the shortcut opens it again, finding
  desktop.runUntilIdle();
  EXPECT_TRUE(presenter.state().value().isFinding);
  std::vector<std::string> piles;
  for (const auto& event : journal.tail(kit::Journal::sharedCapacity)) {
    if (event.kind == "pile.open") piles.push_back("open " + event.fields.at("by"));
    if (event.kind == "pile.close") piles.push_back("close " + event.fields.at("reason"));
  }
  EXPECT_EQ(piles, (std::vector<std::string>{"open open", "close shortcut", "open shortcut"}));
  presenter.closePile("esc", false);
  presenter.shownUntil = 0;
  app->showFlow(false);
  EXPECT_DOUBLE_EQ(presenter.shownUntil, 14.0);
}

}  // namespace
}  // namespace tavilune::app
