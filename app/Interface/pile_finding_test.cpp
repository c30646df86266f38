/*
 * Drives finding through the presenter in a PileSideWorld and checks the scene, the published
 * state, the journal and the order of the waiting copies. The cases cover matching, the scroll
 * back when the field opens, taking the first match with or without a paste, and a query that
 * finds nothing. Tests clear the journal just before the step they measure, so that entries from
 * the set-up don't count. The delayed paste is checked twice, before and after the keysBack time
 * has passed.
 */
#include <gtest/gtest.h>

#include "app/Features/testing/next_command_standin.h"
#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace pile_presenter_find_test {
namespace {

using testing::PileSideWorld;

std::vector<std::string> ids(const std::vector<kit::PileItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.id);
  return out;
}

// A scene without a find part and a find without matches both give an empty list here, so tests
// that must tell them apart also look at the state.
std::vector<std::string> found(PileSideWorld& w) {
  const auto scene = w.presenter->currentScene();
  return scene.find ? ids(scene.find->matches) : std::vector<std::string>{};
}

TEST(PileFinding, MatchesIgnoreCaseAndAccentsWithTheNextCopyFirst) {
  PileSideWorld w;
  // Only "tea", id[1], fails to match. The scene lists ids 0, 2, 3 and 4, while id[5] shows up
  // only in the count of 5.
  const auto id = w.openWith({"crème brûlée", "tea", "Creme fraiche", "CRÈME again", "crème 4", "creme 5"});
  w.presenter->startFinding();
  EXPECT_TRUE(w.state().isFinding);
  w.presenter->find("CREME");
  // The first four of five matches, the next copy first; the count is of all.
  EXPECT_EQ(found(w), (std::vector<std::string>{id[0], id[2], id[3], id[4]}));
  EXPECT_EQ(w.state().face.found, 5);
  EXPECT_EQ(w.state().face.query, "CREME");
  w.presenter->find("nothing like it");
  EXPECT_EQ(found(w), std::vector<std::string>{});
  EXPECT_EQ(w.state().face.found, 0);
}

TEST(PileFinding, OpeningTheFieldOnAScrolledPileGoesBackAndJournalsIt) {
  PileSideWorld w;
  w.openWith({"a", "b", "c", "d", "e", "f", "g", "h"});
  w.presenter->scrollBy(2, "click");
  // Drops the entry of the click scroll, leaving only the one that opening the field writes.
  w.journal.clear();
  w.presenter->startFinding();
  EXPECT_EQ(w.fields("pile.scroll"),
            (std::vector<kit::Journal::Fields>{{{"to", "0"}, {"of", "3"}, {"source", "find"}}}));
  // On an unscrolled pile nothing is journalled.
  w.presenter->stopFinding(true);
  w.journal.clear();
  w.presenter->startFinding();
  EXPECT_TRUE(w.fields("pile.scroll").empty());
}

TEST(PileFinding, ReturnTakesTheFirstMatchAsNextAndOptionReturnOnlyMovesIt) {
  const struct {
    const char* name;
    std::string query;
    bool pastes;
    kit::Journal::Fields intent;
    bool said;
    std::vector<std::string> order;
  } cases[] = {
      {"Option-Return makes a later match next", "bb", false,
       {{"name", "find.next"}, {"moved", "true"}}, false, {"aa", "bb", "cc"}},
      {"Option-Return on the next copy is refused as already next", "aa", false,
       {{"name", "find.next"}, {"moved", "false"}, {"why", "alreadyNext"}}, true, {"aa", "bb", "cc"}},
      {"Return on the next copy says nothing and pastes it", "aa", true,
       {{"name", "find.paste"}, {"moved", "false"}, {"why", "alreadyNext"}}, false, {"aa", "bb", "cc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSideWorld w;
    w.openWith({"aa", "bb", "cc"});
    w.presenter->startFinding();
    w.presenter->find(c.query);
    w.journal.clear();
    w.presenter->takeFirstFound(c.pastes);
    EXPECT_FALSE(w.state().isFinding);
    EXPECT_EQ(w.fields("pile.intent"), std::vector<kit::Journal::Fields>{c.intent});
    EXPECT_EQ(w.fields("notif.refusal").size(), c.said ? 1u : 0u);
    if (c.query == "bb") {
      // bb goes ahead of aa, the former next copy, which keeps its place before cc.
      EXPECT_EQ(w.waitingOrder(), (std::vector<std::string>{"bb", "aa", "cc"}));
    } else {
      EXPECT_EQ(w.waitingOrder(), c.order);
    }
  }
}

// The keys come back before the found copy is pasted; a copy made next in
// that moment is not pasted in its place.
TEST(PileFinding, ReturnPastesOnlyWhileTheFoundCopyIsStillNext) {
  const struct {
    const char* name;
    bool otherMadeNext;
    std::vector<std::string> runs;
    std::vector<kit::Journal::Fields> dropped;
  } cases[] = {
      {"the found copy is pasted once the keys are back", false, {"run find"}, {}},
      {"another copy made next meanwhile is not pasted", true, {},
       {{{"name", "find.paste"}, {"moved", "false"}, {"why", "noLongerNext"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSideWorld w;
    NextCommandStandIn next;
    w.presenter->attach(next);
    const auto id = w.openWith({"aa", "bb", "cc"});
    w.presenter->startFinding();
    w.presenter->find("bb");
    w.presenter->takeFirstFound(true);
    w.settle();
    // The move has happened by now, but the paste still waits for keysBack.
    EXPECT_TRUE(next.calls.lines().empty());
    // Goes straight to the store, so cc is in front when the delayed check looks for bb.
    if (c.otherMadeNext) w.store->setAsNext(id[2]);
    // Removes the find.paste entry of the move itself; what remains comes from the delayed step.
    w.journal.clear();
    w.after(w.presenter->metrics().timing.keysBack);
    EXPECT_EQ(next.calls.lines(), c.runs);
    EXPECT_EQ(w.fields("pile.intent"), c.dropped);
  }
}

TEST(PileFinding, ReturnWithNoMatchDoesNothingAndKeepsTheField) {
  PileSideWorld w;
  w.openWith({"aa", "bb"});
  w.presenter->startFinding();
  w.presenter->find("zz");
  w.journal.clear();
  w.presenter->takeFirstFound(true);
  // With no match, takeFirstFound() returns before it stops finding, so the field stays open for
  // another query.
  EXPECT_TRUE(w.state().isFinding);
  EXPECT_TRUE(w.fields("pile.intent").empty());
}

}  // namespace
}  // namespace pile_presenter_find_test
}  // namespace tavilune::app
