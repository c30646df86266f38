/*
 * Drives the pile presenter through pulls, toggles, commands and closings, and checks the state it
 * holds, the state it publishes and the events it journals. Each test builds its own
 * PileSideWorld, puts waiting copies in it, then performs intents or calls the presenter. Work
 * left for a later turn runs in settle and a closing runs out in after, so the place of those
 * calls decides which moment a check sees.
 */
#include <gtest/gtest.h>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace pile_presenter_opening_test {
namespace {

using testing::PileSideWorld;
using PileState = PilePresenter::PileState;
using Intent = PilePresenterModel::Intent;
using Fields = std::vector<kit::Journal::Fields>;

TEST(PileOpening, AClickOpensThePileAndJournalsItTwoTurnsLater) {
  PileSideWorld w;
  w.waitingTexts({"a", "b", "c"});
  w.journal.clear();
  w.presenter->perform({Intent::TogglePile{}});
  EXPECT_EQ(w.presenter->pileState, PileState::open);
  EXPECT_EQ(w.fields("notif.intent"), (Fields{{{"name", "togglePile"}}}));
  // The first frame lies collapsed in the bar.
  ASSERT_TRUE(w.state().pile.has_value());
  // The click has already changed the state, but the opening's event also tells how long it took,
  // so it is written only in a later turn.
  EXPECT_TRUE(w.fields("pile.open").empty());
  w.settle();
  w.settle();
  EXPECT_EQ(w.fields("pile.open"), (Fields{{{"by", "click"},
                                            {"copies", "3"},
                                            {"places", "2"},
                                            {"side", "up"},
                                            {"buildUs", "0"},
                                            {"ms", "0"}}}));
}

TEST(PileOpening, ThePileFollowsItsStateTable) {
  // Each row performs its intents without a pause, waits, then compares the whole list of
  // closings, so an empty list means that none was journalled. In the row that turns a closing
  // back, the wait of 0.3 is longer than the 0.24 that completes a closing in other rows: if the
  // first closing could still finish, the pile would end closed there.
  const struct {
    const char* name;
    bool movesPieces;
    std::vector<Intent> intents;
    double wait;
    PileState state;
    Fields closes;
  } cases[] = {
      {"a pull starts pulling", true, {{Intent::Pull{40}}}, 0, PileState::pulling, {}},
      {"a pull that ends opening opens", true, {{Intent::Pull{40}}, {Intent::PullEnded{true}}}, 0,
       PileState::open, {}},
      {"a pull that ends short falls back", true, {{Intent::Pull{40}}, {Intent::PullEnded{false}}},
       0.24, PileState::closed, {{{"reason", "pull"}, {"scroll", "0"}}}},
      {"under Reduce Motion a pull leaves the pile closed", false, {{Intent::Pull{40}}}, 0,
       PileState::closed, {}},
      {"under Reduce Motion the end of a pull opens it", false,
       {{Intent::Pull{40}}, {Intent::PullEnded{true}}}, 0, PileState::open, {}},
      {"a toggle closes an open pile after the closing", true,
       {{Intent::TogglePile{}}, {Intent::TogglePile{}}}, 0.24, PileState::closed,
       {{{"reason", "notif"}, {"scroll", "0"}}}},
      {"a toggle while closing turns it back", true,
       {{Intent::TogglePile{}}, {Intent::TogglePile{}}, {Intent::TogglePile{}}}, 0.3, PileState::open,
       {{{"reason", "notif"}, {"scroll", "0"}}}},
      {"lifting the bar closes at once", true, {{Intent::TogglePile{}}, {Intent::Move{}}}, 0,
       PileState::closed, {{{"reason", "lift"}, {"scroll", "0"}}}},
      {"a pull on an open pile is ignored", true, {{Intent::TogglePile{}}, {Intent::Pull{10}}}, 0,
       PileState::open, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSideWorld w;
    // Set before the intents because a pull depends on it; false stands for Reduce Motion.
    w.setMovesPieces(c.movesPieces);
    w.waitingTexts({"a", "b", "c"});
    for (const Intent& intent : c.intents) w.presenter->perform(intent);
    w.after(c.wait);
    EXPECT_EQ(w.presenter->pileState, c.state);
    EXPECT_EQ(w.state().pileState, c.state);
    EXPECT_EQ(w.fields("pile.close"), c.closes);
  }
}

TEST(PileOpening, UnderReduceMotionAPullOpensByCommandWithItsTimes) {
  PileSideWorld w;
  w.setMovesPieces(false);
  w.waitingTexts({"a"});
  // No Pull goes before this, and under Reduce Motion one would leave the pile closed anyway, so
  // the end of the pull has to open it from closed.
  w.presenter->perform({Intent::PullEnded{true}});
  w.settle();
  w.settle();
  const Fields opened = w.fields("pile.open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].at("by"), "pull");
  EXPECT_TRUE(opened[0].contains("buildUs"));
  EXPECT_TRUE(opened[0].contains("ms"));
}

TEST(PileOpening, AFinishedClosingLeavesNothingOfThePile) {
  PileSideWorld w;
  w.openWith({"a", "b", "c", "d", "e", "f", "g", "h"});
  w.presenter->scrollBy(2, "click");
  w.presenter->closePile("esc", true);
  EXPECT_EQ(w.presenter->pileState, PileState::closing);
  // Journalled when the closing starts, with the scroll still at 2; resetting the scroll before
  // the event is written would lose that number.
  EXPECT_EQ(w.fields("pile.close"), (Fields{{{"reason", "esc"}, {"scroll", "2"}}}));
  w.after(w.presenter->metrics().motion.close);
  EXPECT_EQ(w.presenter->pileState, PileState::closed);
  EXPECT_FALSE(w.state().pile.has_value());
  EXPECT_EQ(w.state().face, kit::PileFace{});
  EXPECT_TRUE(w.state().pictures.empty());
  // The next opening starts at the next copy.
  w.open();
  EXPECT_EQ(w.presenter->currentScene().scroll, 0);
}

TEST(PileOpening, DestinationModesLineTakesTheClickOnAClosedBar) {
  PileSideWorld w;
  w.waitingTexts({"a"});
  int bodies = 0;
  int intents = 0;
  PilePresenterModel::PanelHooks hooks;
  hooks.onIntent = [&](const Intent&) { ++intents; };
  w.presenter->setPanelHooks(std::move(hooks));
  // While this line is set, a click on the closed bar runs its body in place of the toggle:
  // neither the panel's onIntent hook nor the journal hears of it.
  w.presenter->setFormSays(kit::FormNotif{.content = {}, .body = [&] { ++bodies; }});
  w.journal.clear();
  w.presenter->perform({Intent::TogglePile{}});
  EXPECT_EQ(bodies, 1);
  EXPECT_EQ(intents, 0);
  EXPECT_EQ(w.presenter->pileState, PileState::closed);
  EXPECT_TRUE(w.fields("notif.intent").empty());
}

TEST(PileOpening, OpeningToFindStartsFindingAfterTheGrowth) {
  PileSideWorld w;
  w.waitingTexts({"a", "b"});
  w.presenter->openPile("shortcut", true);
  EXPECT_FALSE(w.state().isFinding);
  w.settle();
  EXPECT_TRUE(w.state().isFinding);
  // On an open pile it only starts finding.
  w.presenter->stopFinding(true);
  // Empties the journal of the first opening's event, so that the last check speaks only of the
  // second call.
  w.journal.clear();
  w.presenter->openPile("shortcut", true);
  EXPECT_TRUE(w.state().isFinding);
  EXPECT_TRUE(w.fields("pile.open").empty());
}

}  // namespace
}  // namespace pile_presenter_opening_test
}  // namespace tavilune::app
