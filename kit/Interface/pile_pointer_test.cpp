/*
 * Drives PilePointer with scripted moves, presses, drags and scrolls and compares the events each
 * call returns with the expected list. A script is a row of steps played in order on one pointer,
 * so hover, dwell and press state carry over from step to step. `call` turns a step into the
 * matching method, and `play` passes it to the shared script runner. Times are plain seconds given
 * by the steps, which lets a test land exactly on a threshold without waiting.
 */
#include "kit/Interface/pile_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Interface/testing/event_script.h"

namespace tavilune::kit {
namespace pile_pointer_test {
namespace {

using Bare = PileHit::Bare;
using E = PilePointer::Event;
using Events = PilePointer::Events;

// A new value also needs its case in `call`, which otherwise falls through to its empty answer.
enum class Op { moved, left, scrolled, down, dragged, up, cancel, handOver };

// One call with what it must answer.
struct Step {
  // Which of the fields below count depends on this: `left` and `scrolled` read just the time,
  // `dragged` and `up` skip the hit, and `cancel` and `handOver` read none of them.
  Op op;
  ui::Point point{};
  std::optional<PileHit> hit{};
  double time = 0;
  // Left empty, it demands that the call report nothing.
  Events out{};
};

PileHit place(std::string id) {
  return PileHit{PileHit::Place{std::move(id)}};
}

Events call(PilePointer& pointer, const Step& s) {
  switch (s.op) {
    case Op::moved:
      return pointer.moved(s.point, s.hit, s.time);
    case Op::left:
      return pointer.left(s.time);
    case Op::scrolled:
      return pointer.scrolled(s.time);
    case Op::down:
      return pointer.down(s.point, s.hit, s.time);
    case Op::dragged:
      // A drag brings no hit of its own, so the events of a press name the hit given to `down`.
      return pointer.dragged(s.point, s.time);
    case Op::up:
      return pointer.up(s.point, s.time);
    case Op::cancel:
      return pointer.cancel();
    case Op::handOver:
      return pointer.handOver();
  }
  return {};
}

// Takes the pointer from outside, so a test can set its flags or pointed copy first and look at
// its state afterwards.
void play(PilePointer& pointer, const std::vector<Step>& steps) {
  testing::playScript(pointer, steps, call);
}

// Starts from a new pointer with the standard metrics, so two scripts in one test share no state.
void play(const std::vector<Step>& steps) {
  PilePointer pointer(PileMetrics::standard());
  play(pointer, steps);
}

// Nothing is hovered at the start, so a first move without a hit is no change, and neither is the
// second `left`.
TEST(PilePointer, HoverIsReportedOnlyWhenTheHitChanges) {
  const PileHit lid{Bare::lid};
  play({
      {Op::moved, {1, 1}, std::nullopt, 0.0, {}},
      {Op::moved, {2, 2}, lid, 0.1, {E{E::Hover{lid}}}},
      {Op::moved, {3, 2}, lid, 0.2, {}},
      {Op::left, {}, {}, 0.3, {E{E::Hover{std::nullopt}}}},
      {Op::left, {}, {}, 0.4, {}},
  });
}

// Entering "b" at 2.0 starts two spans at once: pointing away ends at 2.25, the new dwell at 2.35.
// The repeated move at 1.0 shows that a copy already pointed is not reported again.
TEST(PilePointer, RestingOnAPlacePointsItsCopyAndAnotherPlaceRestartsTheDwell) {
  // The pointing dwell is 0.35 s, measured between moves.
  play({
      {Op::moved, {}, place("a"), 0.0, {E{E::Hover{place("a")}}}},
      {Op::moved, {}, place("a"), 0.34, {}},
      {Op::moved, {}, place("a"), 0.35, {E{E::Point{"a"}}}},
      {Op::moved, {}, place("a"), 1.0, {}},
      {Op::moved, {}, place("b"), 2.0, {E{E::Hover{place("b")}}}},
      // Away from "a" since 2.0, for the 0.25 s of pointing away.
      {Op::moved, {}, place("b"), 2.24, {}},
      {Op::moved, {}, place("b"), 2.25, {E{E::Unpoint{}}}},
      {Op::moved, {}, place("b"), 2.34, {}},
      {Op::moved, {}, place("b"), 2.35, {E{E::Point{"b"}}}},
  });
}

// The move at 0.2 is short of both spans, 0.25 and 0.35, and the next one at 0.35 is past both.
// One call then has to answer with both events, the withdrawal first.
TEST(PilePointer, ThePointingIsWithdrawnBeforeAnotherCopyIsPointed) {
  PilePointer pointer(PileMetrics::standard());
  // Sets the state directly, so the script needs no dwell on "a" before it.
  pointer.setPointed("a");
  // Over "b" the away time starts; the dwell on "b" completes before it runs out.
  play(pointer, {
                    {Op::moved, {}, place("b"), 0.0, {E{E::Hover{place("b")}}}},
                    {Op::moved, {}, place("b"), 0.2, {}},
                    {Op::moved, {}, place("b"), 0.35, {E{E::Unpoint{}}, E{E::Point{"b"}}}},
                });
}

TEST(PilePointer, APointedCopyKeepsItsPointingOverItsCardActionsAndSplitControls) {
  PilePointer pointer(PileMetrics::standard());
  pointer.setPointed("a");
  const PileHit hits[] = {PileHit{PileHit::Card{"a"}},
                          PileHit{PileHit::Action{CardAction::remove, "a"}},
                          PileHit{PileHit::SplitAtHit{SplitAt::comma, "a"}},
                          PileHit{PileHit::SplitConfirm{"a"}}, place("a")};
  double t = 0;
  // Each hit gets two moves a second apart, longer than both the dwell and the away time. The
  // first one's answer is not checked, as it may hold the hover change.
  for (const auto& hit : hits) {
    pointer.moved({}, hit, t);
    t += 1;
    EXPECT_EQ(pointer.moved({}, hit, t), Events{}) << t;
    t += 1;
  }
  EXPECT_EQ(pointer.pointed(), "a");
  // Over anything else the pointing goes after 0.25 s.
  const PileHit deck{PileHit::Deck{"deck:a"}};
  // Ten moves have brought `t` to 10, so the away time runs from 10 to 10.25. The deck's id
  // contains "a" but the deck is no copy, so it does not hold the pointing.
  pointer.moved({}, deck, t);
  EXPECT_EQ(pointer.moved({}, deck, t + 0.25), Events{E{E::Unpoint{}}});
}

TEST(PilePointer, NoDwellRunsAfterAScrollDuringThePressOrWithPointingOff) {
  // After a scroll at 1.0 a rest counts from 1.2.
  play({
      {Op::moved, {}, place("a"), 0.0, {E{E::Hover{place("a")}}}},
      {Op::scrolled, {}, {}, 1.0, {}},
      {Op::moved, {}, place("a"), 1.1, {}},
      {Op::moved, {}, place("a"), 1.54, {}},
      {Op::moved, {}, place("a"), 1.55, {E{E::Point{"a"}}}},
      {Op::scrolled, {}, {}, 2.0, {E{E::Unpoint{}}}},
  });
  // The button down: no dwell, and a dwell begun before is forgotten.
  play({
      {Op::moved, {}, place("a"), 0.0, {E{E::Hover{place("a")}}}},
      {Op::down, {}, place("a"), 0.1, {}},
      {Op::moved, {}, place("a"), 1.0, {}},
      {Op::up, {}, {}, 1.1, {E{E::Click{place("a")}}}},
      {Op::moved, {}, place("a"), 1.2, {}},
      {Op::moved, {}, place("a"), 1.5, {}},
      {Op::moved, {}, place("a"), 1.55, {E{E::Point{"a"}}}},
  });
  PilePointer off(PileMetrics::standard());
  // Hover is still reported with this off; five seconds of rest just never become a Point.
  off.opensCopies = false;
  play(off, {
                {Op::moved, {}, place("a"), 0.0, {E{E::Hover{place("a")}}}},
                {Op::moved, {}, place("a"), 5.0, {}},
            });
}

// The lid at 0.2 drops the time already spent on "a". Counted from 0.0 the move at 0.6 would
// point, but the dwell begins again at 0.3 and ends at 0.65.
TEST(PilePointer, LeavingThePlacesForgetsTheDwell) {
  const PileHit lid{Bare::lid};
  play({
      {Op::moved, {}, place("a"), 0.0, {E{E::Hover{place("a")}}}},
      {Op::moved, {}, lid, 0.2, {E{E::Hover{lid}}}},
      {Op::moved, {}, place("a"), 0.3, {E{E::Hover{place("a")}}}},
      {Op::moved, {}, place("a"), 0.6, {}},
      {Op::moved, {}, place("a"), 0.65, {E{E::Point{"a"}}}},
  });
}

// Time plays no part: a release after 30 seconds still clicks. A press on no hit ends silently,
// and so does an `up` with no press before it.
TEST(PilePointer, APressWithinTheSlopClicksItsHitHoweverLong) {
  const PileHit next{Bare::pasteNext};
  play({
      {Op::down, {10, 10}, next, 0.0, {}},
      {Op::dragged, {13, 12}, {}, 0.5, {}},  // 3.6 points: within the slop of 4
      {Op::up, {13, 12}, {}, 30.0, {E{E::Click{next}}}},
      {Op::down, {10, 10}, std::nullopt, 31.0, {}},
      {Op::up, {10, 10}, {}, 31.1, {}},
      {Op::up, {10, 10}, {}, 31.2, {}},
  });
  // Every kind of hit clicks the same way, copies and handles included.
  const PileHit hits[] = {place("a"),
                          PileHit{PileHit::Card{"a"}},
                          PileHit{PileHit::Deck{"deck:a"}},
                          PileHit{PileHit::DeckName{"deck:a"}},
                          PileHit{PileHit::Command{LidCommand::destinationMode}},
                          PileHit{PileHit::Action{CardAction::setAsNext, "a"}},
                          PileHit{PileHit::SplitAtHit{SplitAt::line, "a"}},
                          PileHit{PileHit::SplitConfirm{"a"}},
                          PileHit{PileHit::Forward{ForwardHit{ForwardHit::Fewer{}}}},
                          PileHit{PileHit::Shape{PasteShape::withCommas}},
                          PileHit{Bare::pill},
                          PileHit{Bare::more},
                          PileHit{Bare::findClose}};
  // A drag by (2, 2) is about 2.8 points, inside the slop. The pill and the more card are in the
  // list because they can also be dragged, and must still click when they are not.
  for (const auto& hit : hits) {
    PilePointer pointer(PileMetrics::standard());
    pointer.down({0, 0}, hit, 0);
    pointer.dragged({2, 2}, 0.1);
    EXPECT_EQ(pointer.up({2, 2}, 0.2), Events{E{E::Click{hit}}});
  }
}

// A distance of exactly 4 is still within the slop, so (10, 14) reports nothing and (10, 15)
// begins the carry. CarryBegan gives the point of the press, CarryMoved the current one. The
// pointing set beforehand is withdrawn first, and resting on "b" from 0.4 to 9.0 points nothing
// while the carry lasts.
TEST(PilePointer, DraggingAPlaceOrACardCarriesItsCopy) {
  for (const PileHit& hit : {place("a"), PileHit{PileHit::Card{"a"}}}) {
    PilePointer pointer(PileMetrics::standard());
    pointer.setPointed("a");
    play(pointer,
         {
             {Op::down, {10, 10}, hit, 0.0, {}},
             {Op::dragged, {10, 14}, {}, 0.1, {}},
             {Op::dragged,
              {10, 15},
              {},
              0.2,
              {E{E::Unpoint{}}, E{E::CarryBegan{"a", {10, 10}}}, E{E::CarryMoved{{10, 15}}}}},
             {Op::dragged, {40, 60}, {}, 0.3, {E{E::CarryMoved{{40, 60}}}}},
             // While carrying, moves report hover only.
             {Op::moved, {40, 60}, place("b"), 0.4, {E{E::Hover{place("b")}}}},
             {Op::moved, {40, 60}, place("b"), 9.0, {}},
             {Op::up, {41, 61}, {}, 9.1, {E{E::CarryEnded{{41, 61}}}}},
         });
    // The release ends the press after a carry just as after a click.
    EXPECT_FALSE(pointer.isPressed());
  }
}

// Once past the slop the press is lost for good: coming back to the starting point, as the second
// drag does, brings no click on release.
TEST(PilePointer, ADragThatCarriesNothingAbandonsThePress) {
  PilePointer noCarry(PileMetrics::standard());
  // With carrying off, a place behaves like a hit that cannot be dragged, and the press does not
  // fall back to a click.
  noCarry.carriesCopies = false;
  play(noCarry, {
                    {Op::down, {0, 0}, place("a"), 0.0, {}},
                    {Op::dragged, {0, 20}, {}, 0.1, {}},
                    {Op::up, {0, 20}, {}, 0.2, {}},
                });
  for (const PileHit& hit :
       {PileHit{PileHit::Deck{"deck:a"}}, PileHit{PileHit::Command{LidCommand::pasteAll}},
        PileHit{PileHit::Action{CardAction::remove, "a"}}}) {
    PilePointer pointer(PileMetrics::standard());
    play(pointer, {
                      {Op::down, {0, 0}, hit, 0.0, {}},
                      {Op::dragged, {5, 0}, {}, 0.1, {}},
                      {Op::dragged, {0, 0}, {}, 0.2, {}},
                      {Op::up, {0, 0}, {}, 0.3, {}},
                  });
  }
}

// HandleMoved holds the offset from the press, not a position: pressed at (10, 10), the point (5,
// -10) gives (-5, -20). The first drag past the slop reports both the beginning and its offset, so
// no movement is lost.
TEST(PilePointer, DraggingThePillOrTheMoreCardMovesTheHandle) {
  for (const Bare handle : {Bare::pill, Bare::more}) {
    const PileHit hit{handle};
    play({
        {Op::down, {10, 10}, hit, 0.0, {}},
        {Op::dragged, {10, 30}, {}, 0.1, {E{E::HandleBegan{hit}}, E{E::HandleMoved{{0, 20}}}}},
        {Op::dragged, {5, -10}, {}, 0.2, {E{E::HandleMoved{{-5, -20}}}}},
        {Op::up, {5, -10}, {}, 0.3, {E{E::HandleEnded{}}}},
    });
  }
  PilePointer noHandle(PileMetrics::standard());
  // The pill then has nothing to drag, and moving 20 points abandons its press without a click.
  noHandle.dragsHandle = false;
  play(noHandle, {
                     {Op::down, {10, 10}, PileHit{Bare::pill}, 0.0, {}},
                     {Op::dragged, {10, 30}, {}, 0.1, {}},
                     {Op::up, {10, 30}, {}, 0.2, {}},
                 });
}

// Each kind of press ends with its own event, or with none if nothing had begun. The calls after
// the ending check that it happens once: a later drag, cancel, hand-over or `up` must stay silent.
// Dragging 9 points passes the slop of 4, and the times can all be 0 because no dwell is involved.
TEST(PilePointer, CancelAndHandOverEndEachPress) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const PileHit pill{Bare::pill};
  const Case cases[] = {
      {"a press",
       {{Op::down, {}, pill, 0, {}}, {Op::cancel, {}, {}, 0, {}}, {Op::up, {}, {}, 0, {}}}},
      {"a carry",
       {{Op::down, {}, place("a"), 0, {}},
        {Op::dragged, {0, 9}, {}, 0, {E{E::CarryBegan{"a", {}}}, E{E::CarryMoved{{0, 9}}}}},
        {Op::cancel, {}, {}, 0, {E{E::CarryCancelled{}}}},
        {Op::dragged, {0, 20}, {}, 0, {}},
        {Op::cancel, {}, {}, 0, {}},
        {Op::up, {}, {}, 0, {}}}},
      {"a handle drag",
       {{Op::down, {}, pill, 0, {}},
        {Op::dragged, {0, 9}, {}, 0, {E{E::HandleBegan{pill}}, E{E::HandleMoved{{0, 9}}}}},
        {Op::cancel, {}, {}, 0, {E{E::HandleEnded{}}}},
        {Op::up, {}, {}, 0, {}}}},
      {"a handed-over carry",
       {{Op::down, {}, place("a"), 0, {}},
        {Op::dragged, {0, 9}, {}, 0, {E{E::CarryBegan{"a", {}}}, E{E::CarryMoved{{0, 9}}}}},
        {Op::handOver, {}, {}, 0, {E{E::CarryLeft{"a"}}}},
        {Op::handOver, {}, {}, 0, {}},
        {Op::up, {}, {}, 0, {}}}},
      {"nothing", {{Op::cancel, {}, {}, 0, {}}, {Op::handOver, {}, {}, 0, {}}}},
  };
  for (const auto& c : cases) {
    // Names the failing case, since the steps of the cases look much alike.
    SCOPED_TRACE(c.name);
    play(c.steps);
  }
}

TEST(PilePointer, ResetForgetsThePressAndThePointingButKeepsTheFlags) {
  PilePointer pointer(PileMetrics::standard());
  pointer.opensCopies = false;
  pointer.setPointed("a");
  pointer.moved({3, 4}, PileHit{Bare::lid}, 0);
  pointer.down({3, 4}, place("a"), 0);
  // Would hold back any dwell until 10.2, which the moves near time 0 below would expose if
  // `reset` kept it.
  pointer.scrolled(10);
  pointer.reset();
  EXPECT_FALSE(pointer.isPressed());
  EXPECT_EQ(pointer.pointed(), std::nullopt);
  EXPECT_EQ(pointer.hover(), std::nullopt);
  EXPECT_FALSE(pointer.opensCopies);
  // The quiet time after the scroll is gone too.
  pointer.opensCopies = true;
  pointer.moved({}, place("b"), 0);
  EXPECT_EQ(pointer.moved({}, place("b"), 0.35), Events{E{E::Point{"b"}}});
  // `left` goes from the last position.
  EXPECT_EQ(pointer.left(0.4), Events{E{E::Hover{std::nullopt}}});
}

// Hits on a copy's place, card or controls lead to its id. Decks carry an id too, but it names no
// copy, so they give none.
TEST(PilePointer, TheCopyOfAHit) {
  struct Case {
    std::optional<PileHit> hit;
    std::optional<std::string> copy;
  };
  const Case cases[] = {
      {place("p"), "p"},
      {PileHit{PileHit::Card{"c"}}, "c"},
      {PileHit{PileHit::SplitConfirm{"s"}}, "s"},
      {PileHit{PileHit::Action{CardAction::split, "x"}}, "x"},
      {PileHit{PileHit::SplitAtHit{SplitAt::tab, "t"}}, "t"},
      {PileHit{PileHit::Deck{"d"}}, std::nullopt},
      {PileHit{PileHit::DeckName{"d"}}, std::nullopt},
      {PileHit{PileHit::Command{LidCommand::fillForward}}, std::nullopt},
      {PileHit{Bare::more}, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PilePointer::copy(c.hit), c.copy);
}

}  // namespace
}  // namespace pile_pointer_test
}  // namespace tavilune::kit
