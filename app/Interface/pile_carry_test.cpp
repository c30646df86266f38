/*
 * Plays pointer events and drops into the presenter of a PileSideWorld, with times given by hand,
 * and compares what the journal recorded and the order in which copies wait afterwards. The first
 * tests carry cards and pull the handle; the later ones drag a copy out, bring it back or drop new
 * data in. The journal is often cleared midway, so that the comparison covers just the steps after
 * it.
 */
#include <gtest/gtest.h>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace pile_presenter_carry_test {
namespace {

using testing::PileSideWorld;
using Event = kit::PilePointer::Event;
using Fields = std::vector<kit::Journal::Fields>;

// A point over the place `index` of the pile (0 nearest the bar), at the
// same x as the card lifted from the first place.
ui::Point overPlace(const PileSideWorld& w, const std::string& lifted, int64_t index) {
  // The pile opens upwards here, so places lie at negative y. Half a place is added to hit the
  // middle: with 50 for each place, index 2 gives -(100 + 25) = -125.
  const auto& m = w.presenter->metrics();
  const double each = m.places.carryingHeight + m.places.gapCarrying;
  return {w.centreOf(lifted).x, -(each * static_cast<double>(index) + each / 2)};
}

ui::Point onTheBar(const PileSideWorld& w) {
  const ui::Rect& notif = w.pile().capsule.notif;
  return {notif.x + notif.width / 2, notif.y + notif.height / 2};
}

// The point is a function because it depends on the layout of a world that does not exist yet when
// the table is built.
struct Carried {
  const char* name;
  std::function<ui::Point(const PileSideWorld&, const std::string&)> at;
  Fields intents;
  std::vector<std::string> order;
};

TEST(PileCarrying, ACardLetGoLandsByWhereItWasAimed) {
  // The first copy, a, is the next one and sits on the bar, so b is the row at place 0. Over place
  // 2 the others in view are c, d, e, and b lands in front of e.
  const Carried cases[] = {
      {"over a place: in front of the copy shown there",
       [](const auto& w, const auto& id) { return overPlace(w, id, 2); },
       {{{"name", "carry"}}, {{"name", "reorder"}, {"moved", "true"}}}, {"a", "c", "d", "b", "e"}},
      {"at its own place: the same place",
       [](const auto& w, const auto& id) { return overPlace(w, id, 0); },
       {{{"name", "carry"}}, {{"name", "reorder"}, {"moved", "false"}, {"why", "samePlace"}}},
       {"a", "b", "c", "d", "e"}},
      {"far from the pile: nowhere",
       [](const auto&, const auto&) { return ui::Point{-2000, -2000}; },
       {{{"name", "carry"}}, {{"name", "reorder"}, {"moved", "false"}, {"why", "nowhere"}}},
       {"a", "b", "c", "d", "e"}},
      {"on the bar: the next copy",
       [](const auto& w, const auto&) { return onTheBar(w); },
       {{{"name", "carry"}}, {{"name", "setAsNext"}, {"moved", "true"}, {"by", "carry"}}},
       {"b", "a", "c", "d", "e"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, since a landing changes the order the next case would start
    // from.
    PileSideWorld w;
    const auto id = w.openWith({"a", "b", "c", "d", "e"});
    w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0);
    ASSERT_TRUE(w.presenter->isCarrying());
    // Worked out after the lift, so the bar's frame is read from the layout shown while carrying.
    const ui::Point to = c.at(w, id[1]);
    w.presenter->handle({Event::CarryMoved{to}}, 0.1);
    w.presenter->handle({Event::CarryEnded{to}}, 0.2);
    EXPECT_FALSE(w.presenter->isCarrying());
    EXPECT_EQ(w.fields("pile.intent"), c.intents);
    EXPECT_EQ(w.waitingOrder(), c.order);
  }
}

TEST(PileCarrying, ABarTakenByDestinationModeIsNoPlace) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "b", "c"});
  // Once the form says something, the bar stops being a place, although a next copy is there.
  w.presenter->setFormSays(kit::FormNotif{});
  w.journal.clear();
  w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0);
  // No move comes before the end, so the reason recorded below shows that landing aims at its own
  // point.
  w.presenter->handle({Event::CarryEnded{onTheBar(w)}}, 0.1);
  EXPECT_EQ(w.fields("pile.intent"),
            (Fields{{{"name", "carry"}}, {{"name", "reorder"}, {"moved", "false"}, {"why", "notAPlace"}}}));
}

TEST(PileCarrying, HeldNearTheFarEndThePileStepsSlowlyThenFast) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0);
  w.journal.clear();
  // Five short of the pile's reach, which is inside the band at the far end.
  const ui::Point far{w.centreOf(id[1]).x, -(w.pile().reach - 5)};
  std::vector<double> steps;
  // Ticks alone drive the scrolling here, as the pointer rests. The tick at 0 starts the clock and
  // makes no step.
  for (double t = 0; t <= 2.0; t += 0.01) {
    w.presenter->carryTick(far, t);
    const auto scrolls = w.fields("pile.scroll");
    // Notes the time at which the journal has grown; one tick makes at most one step, so no time
    // is missed.
    if (static_cast<int64_t>(steps.size()) < static_cast<int64_t>(scrolls.size())) steps.push_back(t);
  }
  // Stops the test before the list is indexed below.
  ASSERT_GE(steps.size(), 3u);
  // A step falls on the first tick at or after its due time, so the tolerance is just over one
  // tick of 0.01.
  EXPECT_NEAR(steps[0], 0.3, 0.011);
  EXPECT_NEAR(steps[1], 0.6, 0.011);
  EXPECT_EQ(w.fields("pile.scroll")[0].at("source"), "carry");
  // It stops at the last place.
  EXPECT_EQ(w.presenter->currentScene().scroll, 7);
}

TEST(PileCarrying, TheHandleMovesThePileAndSettlesOnAPlace) {
  PileSideWorld w;
  w.openWith({"a", "b", "c", "d", "e", "f", "g", "h"});
  const double perPlace = w.presenter->metrics().gesture.scrollPerPlace;
  w.presenter->handle({Event::HandleBegan{kit::PileHit{kit::PileHit::Bare::lid}}}, 0);
  // 1.4 places is nearer to 1 than to 2, so the pile settles back on place 1.
  w.presenter->handle({Event::HandleMoved{{0, perPlace * 1.4}}}, 0.1);
  w.journal.clear();
  w.presenter->handle({Event::HandleEnded{}}, 0.2);
  EXPECT_EQ(w.presenter->currentScene().scroll, 1);
  // Eight copies make seven rows, and with four places in view the scroll can go as far as 3.
  EXPECT_EQ(w.fields("pile.scroll"), (Fields{{{"to", "1"}, {"of", "3"}, {"source", "drag"}}}));
}

TEST(PileDragging, ACopyTakenByAnotherApplicationLeavesTheWaitingCopies) {
  const struct {
    const char* name;
    bool taken;
    std::vector<std::string> order;
  } cases[] = {
      {"taken", true, {"a", "c"}},
      {"given up", false, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSideWorld w;
    const auto id = w.openWith({"a", "b", "c"});
    w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0);
    // Asked for before the card leaves, while it is still carried; this alone does not mark it as
    // dragged out.
    const auto out = w.presenter->dragOut(id[1]);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->item.id, id[1]);
    w.journal.clear();
    w.presenter->handle({Event::CarryLeft{id[1]}}, 0.1);
    EXPECT_EQ(w.presenter->currentScene().draggedOut, id[1]);
    // The end of the drag decides: a copy that was taken stops waiting, one that was given up
    // keeps its place. Neither adds an intent, so carry.out stays the only one.
    w.presenter->dragOutEnded(id[1], c.taken);
    EXPECT_EQ(w.fields("pile.intent"), (Fields{{{"name", "carry.out"}}}));
    EXPECT_EQ(w.waitingOrder(), c.order);
  }
}

TEST(PileDragging, ACopyDroppedBackLandsLikeACarriedCard) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "b", "c", "d", "e"});
  w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0);
  // From here the card is out of the pile, and coming back over it makes a new carry.
  w.presenter->handle({Event::CarryLeft{id[1]}}, 0.1);
  w.presenter->draggedBackOver(overPlace(w, id[1], 2));
  EXPECT_TRUE(w.presenter->isCarrying());
  w.journal.clear();
  EXPECT_TRUE(w.presenter->dropBack());
  // The drag ends as not taken because the copy stayed in the pile, and that must not undo the
  // landing.
  w.presenter->dragOutEnded(id[1], false);
  EXPECT_EQ(w.fields("pile.intent"), (Fields{{{"name", "reorder"}, {"moved", "true"}}}));
  EXPECT_EQ(w.waitingOrder(), (std::vector<std::string>{"a", "c", "d", "b", "e"}));
}

TEST(PileDragging, DataDroppedOnAPlaceJoinsInFrontOfTheCopyShownThere) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "b", "c", "d"});
  w.presenter->dragOver(overPlace(w, id[1], 1), std::nullopt);
  // A preview counts as carrying too, though it holds no card.
  ASSERT_TRUE(w.presenter->isCarrying());
  w.journal.clear();
  const std::string text = "dropped";
  EXPECT_TRUE(w.presenter->dropInPlace(
      {{"public.utf8-plain-text", core::make_shared_bytes(std::span(
                                      reinterpret_cast<const uint8_t*>(text.data()), text.size()))}}));
  EXPECT_FALSE(w.presenter->isCarrying());
  // The journal counts places from 1, with 0 for the bar, so index 1 is told as 2.
  EXPECT_EQ(w.fields("pile.intent"), (Fields{{{"name", "dropIn"}, {"place", "2"}}}));
  // The rows in view are b, c, d; index 1 is c, and the new copy goes in front of it.
  EXPECT_EQ(w.waitingOrder(), (std::vector<std::string>{"a", "b", "dropped", "c", "d"}));
}

TEST(PileDragging, WhileFindingNoPreviewShowsAndADropJoinsAtTheEnd) {
  PileSideWorld w;
  const auto id = w.openWith({"a", "b", "c"});
  w.presenter->startFinding();
  // A query that is not empty is what holds the preview back; without one the drop has no aimed
  // place.
  w.presenter->find("b");
  w.presenter->dragOver(overPlace(w, id[1], 0), std::nullopt);
  EXPECT_FALSE(w.presenter->isCarrying());
  const std::string text = "z";
  EXPECT_TRUE(w.presenter->dropInPlace(
      {{"public.utf8-plain-text", core::make_shared_bytes(std::span(
                                      reinterpret_cast<const uint8_t*>(text.data()), text.size()))}}));
  EXPECT_EQ(w.waitingOrder(), (std::vector<std::string>{"a", "b", "c", "z"}));
}

}  // namespace
}  // namespace pile_presenter_carry_test
}  // namespace tavilune::app
