/*
 * Drives a PointerGesture through scripted presses and compares the events it returns with the
 * expected ones. Most tests list Step rows; play hands them to a gesture through call, one gesture
 * per script, so a later row depends on the phase the earlier ones left. The small builders below
 * make the expected events. Times are plain numbers passed in, so holds and flicks need no
 * waiting, and the limits the tests pin down are those of PileMetrics::standard().
 */
#include "kit/Interface/pointer_gesture.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/Interface/testing/event_script.h"

namespace tavilune::kit {
namespace pointer_gesture_test {
namespace {

using E = PointerGesture::Event;
using Events = PointerGesture::Events;
using Lift = PointerGesture::Lift;
using Side = NotifPlacement::Side;

enum class Op { down, moved, up, tick, cancel };

// A row names the operation, its input and the events it should return; a row without events
// expects none. Ticks ignore the point, and cancels ignore both point and time, so those are
// fillers there.
struct Step {
  Op op;
  ui::Point point{};
  double time = 0;
  Events out{};
};

Events call(PointerGesture& gesture, const Step& s) {
  switch (s.op) {
    case Op::down:
      return gesture.down(s.point, s.time);
    case Op::moved:
      return gesture.moved(s.point, s.time);
    case Op::up:
      return gesture.up(s.point, s.time);
    case Op::tick:
      return gesture.tick(s.time);
    case Op::cancel:
      return gesture.cancel();
  }
  // Reached only if op holds none of the enumerators, since each case returns.
  return {};
}

// The gesture is the caller's and keeps its phase between calls, so a test can check deadline or
// isIdle halfway through a press.
void play(PointerGesture& gesture, const std::vector<Step>& steps) {
  testing::playScript(gesture, steps, call);
}

void play(const std::vector<Step>& steps, Side side = Side::up) {
  PointerGesture gesture(PileMetrics::standard(), side);
  play(gesture, steps);
}

E pull(double travel, double shown) {
  return E{E::Pull{travel, shown}};
}
// Holds only up to a full pull, 231 with the standard metrics; beyond that shown falls behind
// travel and both must be given.
E pull(double travel) {
  return pull(travel, travel);
}
E ended(bool opens) {
  return E{E::PullEnded{opens}};
}
E lifted(Lift by) {
  return E{E::Lifted{by}};
}
E carried(double dx, double dy) {
  return E{E::Carried{{dx, dy}}};
}
E dropped(double dx, double dy) {
  return E{E::Dropped{{dx, dy}}};
}

// The limit itself is too late: 0.49 s after the press is a click, exactly 0.5 s is not. The
// second press got no tick or move, so it ends without a lift as well.
TEST(PointerGesture, AStillPressIsAClickOnlyWhenReleasedSoonEnough) {
  play({
      {Op::down, {100, 10}, 0.0},
      {Op::moved, {103, 10}, 0.2},  // within the slop of 4
      {Op::up, {103, 12}, 0.49, {E{E::Click{}}}},
      {Op::down, {100, 10}, 1.0},
      {Op::up, {100, 10}, 1.5, {}},
  });
}

// A release first reports the pull at its own point, then whether the pile opens. The flick ends
// at 45 points, short of the 60 that open by distance, so only its speed can open it.
TEST(PointerGesture, APullTowardsTheOpenSideOpensByTravelOrBySpeed) {
  // Up: y grows towards the pile. Opens by travel beyond 60 whatever the speed.
  play({
      {Op::down, {100, 10}, 0.0},
      {Op::moved, {100, 20}, 0.1, {pull(10)}},
      {Op::moved, {100, 70.5}, 5.0, {pull(60.5)}},
      {Op::up, {100, 70.5}, 9.0, {pull(60.5), ended(true)}},
  });
  // At exactly 60 points and a slow release it falls back.
  play({
      {Op::down, {100, 10}, 0.0},
      {Op::moved, {100, 20}, 0.1, {pull(10)}},
      {Op::up, {100, 70}, 1.0, {pull(60), ended(false)}},
  });
  // A quick flick: 20 points in the last 0.05 s is 400 points a second.
  play({
      {Op::down, {100, 10}, 0.0},
      {Op::moved, {100, 15}, 0.02, {pull(5)}},
      {Op::moved, {100, 15}, 1.0, {pull(5)}},
      {Op::moved, {100, 35}, 1.05, {pull(25)}},
      {Op::up, {100, 55}, 1.1, {pull(45), ended(true)}},
  });
  // Down: the pile opens below the bar, so y falls towards it.
  play(
      {
          {Op::down, {100, 10}, 0.0},
          {Op::moved, {100, 0}, 0.1, {pull(10)}},
          {Op::moved, {100, 50}, 0.2, {pull(0)}},  // back past the press point: travel 0
          {Op::up, {100, 50}, 0.3, {pull(0), ended(false)}},
      },
      Side::down);
}

TEST(PointerGesture, ThePullConeDecidesBetweenAPullAndALift) {
  struct Case {
    Side side;
    ui::Point to;
    Events out;
  };
  // From (0, 0); the cone is 30° wide on either side: tan 30° × 40 ≈ 23.09.
  const Case cases[] = {
      {Side::up, {23, 40}, {pull(40)}},
      {Side::up, {-23, 40}, {pull(40)}},
      {Side::up, {24, 40}, {lifted(Lift::drag), carried(24, 40)}},
      {Side::up, {0, -40}, {lifted(Lift::drag), carried(0, -40)}},
      {Side::up, {40, 0}, {lifted(Lift::drag), carried(40, 0)}},
      {Side::down, {0, -40}, {pull(40)}},
      {Side::down, {0, 40}, {lifted(Lift::drag), carried(0, 40)}},
  };
  // Each case needs a fresh gesture, because the first move beyond the slop settles between pull
  // and lift for the rest of the press.
  for (const auto& c : cases) {
    PointerGesture gesture(PileMetrics::standard(), c.side);
    gesture.down({0, 0}, 0);
    EXPECT_EQ(gesture.moved(c.to, 0.1), c.out) << c.to.x << "," << c.to.y;
  }
}

TEST(PointerGesture, TheShownLengthStretchesBeyondAFullPullAndStops) {
  const PointerGesture gesture(PileMetrics::standard(), Side::up);
  struct Case {
    double travel, shown;
  };
  // Beyond 231 only a quarter of the extra travel shows: 300 gives 231 + 69 / 4 = 248.25, and 327
  // gives 231 + 96 / 4 = 255, where the length stops growing.
  for (const Case c :
       {Case{100, 100}, Case{231, 231}, Case{300, 248.25}, Case{327, 255}, Case{4000, 255}}) {
    EXPECT_DOUBLE_EQ(gesture.shown(c.travel), c.shown) << c.travel;
  }
}

// Offsets count from the press point, not from the previous event: (150, -20) after a press at
// (100, 10) is (50, -30).
TEST(PointerGesture, ALiftByDragOrByHoldCarriesTheBarFromThePressPoint) {
  play({
      {Op::down, {100, 10}, 0.0},
      {Op::moved, {130, 10}, 0.1, {lifted(Lift::drag), carried(30, 0)}},
      {Op::moved, {150, -20}, 0.2, {carried(50, -30)}},
      {Op::up, {160, -20}, 0.3, {dropped(60, -30)}},
  });
  PointerGesture held(PileMetrics::standard(), Side::up);
  play(held, {{Op::down, {100, 10}, 2.0}});
  // The press at 2.0 s plus the hold time of 0.5 s. The tick at exactly 2.5 lifts the bar, and
  // with no move yet nothing is carried.
  EXPECT_EQ(held.deadline(), 2.5);
  play(held, {
                 {Op::tick, {}, 2.45, {}},
                 {Op::tick, {}, 2.5, {lifted(Lift::hold)}},
                 {Op::tick, {}, 2.55, {}},
             });
  EXPECT_EQ(held.deadline(), std::nullopt);
  EXPECT_TRUE(held.isCarrying());
  play(held, {
                 {Op::moved, {100, 40}, 2.6, {carried(0, 30)}},
                 {Op::up, {90, 40}, 2.7, {dropped(-10, 30)}},
             });
  EXPECT_TRUE(held.isIdle());
  // A move that finds the press held lifts it too, carrying only beyond the slop.
  play({
      {Op::down, {0, 0}, 0.0},
      {Op::moved, {1, 1}, 0.6, {lifted(Lift::hold)}},
      {Op::moved, {1, 9}, 0.7, {carried(1, 9)}},
  });
  // Straight up by 30 would be a pull earlier in the press; at 0.6 s the hold has already won, so
  // direction no longer matters.
  play({
      {Op::down, {0, 0}, 0.0},
      {Op::moved, {0, 30}, 0.6, {lifted(Lift::hold), carried(0, 30)}},
  });
}

// The release at 5 s is far past the hold time, yet it lifts by drag: a release judges only where
// the pointer went, then ends the phase it just entered.
TEST(PointerGesture, AReleaseFarAwayWithoutMovesGoesThroughTheSlopRule) {
  play({
      {Op::down, {0, 0}, 0.0},
      {Op::up, {50, 0}, 5.0, {lifted(Lift::drag), carried(50, 0), dropped(50, 0)}},
  });
  // Both pull events see the same point and time: only the distance opens it.
  play({
      {Op::down, {0, 0}, 0.0},
      {Op::up, {0, 50}, 0.01, {pull(50), pull(50), ended(false)}},
      {Op::down, {0, 0}, 1.0},
      {Op::up, {0, 61}, 1.01, {pull(61), pull(61), ended(true)}},
  });
}

TEST(PointerGesture, CancelEndsEachPhaseAndIgnoresTheRestOfThePress) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"pressed", {{Op::down, {0, 0}, 0.0}, {Op::cancel, {}, 0.1, {}}, {Op::tick, {}, 1.0, {}}}},
      {"pulling",
       {{Op::down, {0, 0}, 0.0},
        {Op::moved, {0, 10}, 0.1, {pull(10)}},
        {Op::cancel, {}, 0.2, {ended(false)}}}},
      {"carrying",
       {{Op::down, {0, 0}, 0.0},
        {Op::moved, {10, 0}, 0.1, {lifted(Lift::drag), carried(10, 0)}},
        {Op::cancel, {}, 0.2, {E{E::PutBack{}}}}}},
      {"idle", {{Op::cancel, {}, 0.0, {}}, {Op::moved, {5, 5}, 0.1, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointerGesture gesture(PileMetrics::standard(), Side::up);
    play(gesture, c.steps);
    // The idle script starts with a cancel, so no press is there to abandon and the gesture stays
    // idle. The others wait for their release.
    const bool wasPressed = c.steps.front().op == Op::down;
    EXPECT_EQ(gesture.isIdle(), !wasPressed);
    // A move of 90 and a late tick would pull or lift a live press; after a cancel they are silent
    // until the release makes the gesture idle again.
    play(gesture, {
                      {Op::moved, {0, 90}, 2.0, {}},
                      {Op::tick, {}, 3.0, {}},
                      {Op::cancel, {}, 3.0, {}},
                      {Op::up, {0, 90}, 3.1, {}},
                  });
    EXPECT_TRUE(gesture.isIdle());
  }
}

// The caller gets no PullEnded for the replaced pull, so it must not wait for one before handling
// the new press.
TEST(PointerGesture, ANewPressReplacesAPullWithoutAWord) {
  play({
      {Op::down, {0, 0}, 0.0},
      {Op::moved, {0, 10}, 0.1, {pull(10)}},
      {Op::down, {0, 0}, 0.2, {}},
      {Op::up, {0, 0}, 0.3, {E{E::Click{}}}},
  });
}

TEST(PointerGesture, ATenMinutePullKeepsOnlyTheSamplesItsSpeedCanRead) {
  PointerGesture gesture(PileMetrics::standard(), Side::up);
  gesture.down({0, 0}, 0);
  // 72000 moves at 120 a second, the last one at 600 s.
  const int moves = 10 * 60 * 120;
  std::size_t most = 0;
  for (int i = 1; i <= moves; ++i) {
    // Back and forth between 10 and 50 points.
    const double travel = 10 + (i % 80 < 40 ? i % 40 : 40 - i % 40);
    gesture.moved({0, travel}, i / 120.0);
    most = std::max(most, gesture.pullSamples());
  }
  EXPECT_LE(most, 14u);  // 0.1 s at 120 moves a second, and the newest
  // A quick rise at the end still opens by its speed: 45 points in 0.08 s.
  const double end = 601;
  // These times leave the long pull's last sample, at 600 s, outside the 0.1 s before the release.
  // The release at 55 is under 60, so speed decides.
  gesture.moved({0, 10}, end + 0.02);
  gesture.moved({0, 20}, end + 0.05);
  EXPECT_EQ(gesture.up({0, 55}, end + 0.1), (Events{pull(55), ended(true)}));
  // A slow end falls back.
  gesture.down({0, 0}, 0);
  // The last move leaves the travel at 10 at 600 s; reaching 30 a second later is too slow and too
  // short to open.
  for (int i = 1; i <= moves; ++i) gesture.moved({0, 10 + i % 40 * 1.0}, i / 120.0);
  EXPECT_EQ(gesture.up({0, 30}, end), (Events{pull(30), ended(false)}));
}

TEST(PointerGesture, LiftNamesReadBothWays) {
  EXPECT_EQ(PointerGesture::liftNames.name(Lift::drag), "drag");
  EXPECT_EQ(PointerGesture::liftNames.value("hold"), Lift::hold);
}

}  // namespace
}  // namespace pointer_gesture_test
}  // namespace tavilune::kit
