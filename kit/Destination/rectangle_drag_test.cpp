// The drag's state table: what presses, moves, releases and a cancel do in
// each state, and what a release ends as.
#include "kit/Destination/rectangle_drag.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavilune::kit {
namespace {

// One call on the drag. A cancel takes no point, so its `at` is ignored.
struct Step {
  enum Kind { press, move, release, cancel } kind = press;
  ui::Point at{};
};

// A script and the state expected after it. The defaults describe a drag at rest, so a row states
// only what differs from that.
struct Row {
  const char* name = "";
  std::vector<Step> steps{};
  // What the last release gave, when the row releases.
  std::optional<RectangleDrag::Ended> ended{};
  // The drag after the steps.
  std::optional<ui::Point> start{};
  bool isDragging = false;
  std::optional<ui::Rect> rectangle{};
  std::optional<ui::Point> corner{};
};

// Plays each row on a drag of its own, so no state passes from one row to the next, and compares
// everything the drag shows after the last step, not after each one.
TEST(RectangleDrag, FollowsItsStateTable) {
  using D = RectangleDrag;
  // The points are chosen around a slop of 4: from x = 10, a move to 14 is still a click and 14.01
  // is a drag. From (100, 100), a move to (60, 130) spans {60, 100, 40, 30}, and a release at (40,
  // 160) closes {40, 100, 60, 60} instead.
  const Row rows[] = {
      {.name = "a release without a press ends as nothing", .steps = {{Step::release, {5, 5}}}, .ended = D::Nothing{}},
      {.name = "a move without a press changes nothing", .steps = {{Step::move, {5, 5}}}},
      {.name = "pressed, not yet dragging, shows no rectangle",
       .steps = {{Step::press, {10, 10}}, {Step::move, {12, 12}}},
       .start = ui::Point{10, 10}},
      {.name = "a move exactly the slop away still ends as a click at the press point",
       .steps = {{Step::press, {10, 10}}, {Step::move, {14, 10}}, {Step::release, {14, 10}}},
       .ended = D::Click{{10, 10}}},
      {.name = "once past the slop a return to the press point is a rectangle of no size",
       .steps = {{Step::press, {10, 10}}, {Step::move, {14.01, 10}}, {Step::move, {10, 10}}, {Step::release, {10, 10}}},
       .ended = D::Rectangle{{10, 10, 0, 0}}},
      {.name = "a release beyond the slop with no move is a rectangle",
       .steps = {{Step::press, {10, 10}}, {Step::release, {20, 10}}},
       .ended = D::Rectangle{{10, 10, 10, 0}}},
      {.name = "the release point closes the rectangle, whichever way it was drawn",
       .steps = {{Step::press, {100, 100}}, {Step::move, {60, 130}}, {Step::release, {40, 160}}},
       .ended = D::Rectangle{{40, 100, 60, 60}}},
      {.name = "while dragging the corner is the last move",
       .steps = {{Step::press, {100, 100}}, {Step::move, {60, 130}}},
       .start = ui::Point{100, 100},
       .isDragging = true,
       .rectangle = ui::Rect{60, 100, 40, 30},
       .corner = ui::Point{60, 130}},
      {.name = "a second press during a drag starts over",
       .steps = {{Step::press, {100, 100}}, {Step::move, {60, 130}}, {Step::press, {5, 6}}},
       .start = ui::Point{5, 6}},
      {.name = "a cancel abandons the drag",
       .steps = {{Step::press, {100, 100}}, {Step::move, {60, 130}}, {Step::cancel, {}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RectangleDrag drag(4);
    // Stays empty when no step releases, which differs from a release that ended as `Nothing`.
    std::optional<RectangleDrag::Ended> ended;
    for (const Step& step : row.steps) {
      switch (step.kind) {
        case Step::press: drag.press(step.at); break;
        case Step::move: drag.move(step.at); break;
        case Step::release: ended = drag.release(step.at); break;
        case Step::cancel: drag.cancel(); break;
      }
    }
    // Compares the kind of ending and its point or rectangle together.
    EXPECT_EQ(ended, row.ended);
    EXPECT_EQ(drag.start, row.start);
    // Rows do not state `end`: it must be present exactly when `start` is.
    EXPECT_EQ(drag.end.has_value(), row.start.has_value());
    EXPECT_EQ(drag.isDragging, row.isDragging);
    EXPECT_EQ(drag.rectangle(), row.rectangle);
    EXPECT_EQ(drag.corner(), row.corner);
    // Neither a release nor a cancel may clear the slop, which the next gesture needs.
    EXPECT_EQ(drag.slop, 4);
  }
}

}  // namespace
}  // namespace tavilune::kit
