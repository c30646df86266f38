// Captures end to end through the real application on the simulated desktop:
// started from the More menu, picked by the person's drag over the window,
// read from its published texts or, for a window that only draws them, from
// its picture.
#include <gtest/gtest.h>

#include "app/Scenario/testing/capture_steps.h"
#include "app/Scenario/testing/screen_pixel.h"
#include "app/Scenario/testing/steps_world.h"

namespace tavilune::app::scenario {
namespace capture_scenarios_test {
namespace {

TEST(CaptureScenarios, TwoLinesOfAWindowAreCapturedThenUndone) {
  StepsWorld w;
  w.steps(captureFlowOn);
  w.steps(R"(
launch Memo with text "Total 42", "Due 14 March", "Paid by card"
activate Memo
)");
  w.steps(captureToPicking);
  w.steps(R"(
drag from text "Total 42" to text "Due 14 March" in Memo
wait until bar shows "2 values captured" at most 2 s
expect bar says "They wait in the Flow, in the order they are read."
expect waiting "Total 42", "Due 14 March"
expect journal has "capture.done" kept=2 way=text
click "Undo" on the bar
wait until waiting is 0 at most 2 s
expect bar shows "Capture undone"
expect journal has "capture.undo" copies=2
)");
}

// The table's rows make the Flow offer records, and the offer keeps the bar.
TEST(CaptureScenarios, ATableIsCapturedAsOneCopy) {
  StepsWorld w;
  w.steps(captureFlowOn);
  w.steps(R"(
launch Sheet with table of 2 columns "Item", "Price", "Tea", "4.50", "Cake", "3.20"
activate Sheet
)");
  w.steps(captureToPicking);
  w.steps(R"(
drag from text "Item" to text "3.20" in Sheet
wait until journal has "capture.done" kept=1 tables=1 at most 2 s
expect journal has "capture.leave" reason=proposal
expect bar shows "Keep these 2 rows as 2 records?"
expect waiting "Item\tPrice\nTea\t4.50\nCake\t3.20"
)");
}

TEST(CaptureScenarios, AWindowThatOnlyDrawsItsTextIsReadFromItsPicture) {
  StepsWorld w;
  w.steps(captureFlowOn);
  w.steps(R"(
grant Screen Recording
launch Viewer with picture text "Scanned receipt 1284"
activate Viewer
)");
  w.steps(captureToPicking);
  w.steps(R"(
drag over text "Scanned receipt 1284" in Viewer
wait until bar shows "1 value captured" at most 10 s
expect bar says "Read on this Mac. The picture was not kept."
expect waiting "Scanned receipt 1284"
expect journal has "capture.done" kept=1 way=picture
)");
}

// A rectangle drawn over a window on a display beside the main one, and
// taller than the main one, is the rectangle taken.
TEST(CaptureScenarios, TheRectangleDrawnOverAWindowOnAnotherDisplayIsTheRectangleTaken) {
  StepsWorld w;
  w.steps(captureFlowOn);
  w.steps(R"(
grant Screen Recording
connect display "8K" 7680×4320 at 1440, 0
launch Viewer with picture text "Scanned receipt 1284"
activate Viewer
)");
  ASSERT_TRUE(w.desktop.textApps().moveWindow("Viewer", 0, {1480, 20}));
  ASSERT_TRUE(w.desktop.textApps().resizeWindow("Viewer", 0, {1200, 1000}));
  w.desktop.runUntilIdle();
  w.steps(captureToPicking);
  w.steps(R"(
drag from 1490, 30 to 2670, 1010
wait until journal has "capture.vision" at most 60 s
)");
  const auto asked = w.desktop.screenStills().requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().source, (platform::Rect{50, 30, 1180, 980})) << w.out.str();
}

// A rectangle drawn round one field of a form takes what the field holds.
TEST(CaptureScenarios, ADragOverOneFieldTakesItsValue) {
  StepsWorld w;
  w.steps(captureFlowOn);
  w.steps(R"(
launch Shop with form "Name", "Email"
in Shop focus "Email"
type "ada@example.com"
)");
  w.steps(captureToPicking);
  w.steps(R"(
drag over field "Email" in Shop
wait until bar shows "1 value captured" at most 2 s
expect waiting "ada@example.com"
)");
}

// The colour at a point of the screen, y down from the top, in a picture at 2×.
ScreenPixel pixelAt(const std::vector<uint8_t>& png, double x, double y) {
  return pixelOfPng(png, static_cast<int>(x * 2), static_cast<int>(y * 2)).value_or(ScreenPixel{});
}

// While the person picks, the capture's drawing panel is named for a screen
// reader and a picture of the screen shows its reading corners round the window.
TEST(CaptureScenarios, WhilePickingTheOverlayIsNamedAndDrawnInPicturesOfTheScreen) {
  StepsWorld w;
  w.steps(captureFlowOn);
  w.steps(R"(
launch Memo with text "Total 42", "Due 14 March"
activate Memo
)");
  const auto without = w.application.screenPicture(SaveScreenPicture::Of::screen);
  w.steps(captureToPicking);
  const auto with = w.application.screenPicture(SaveScreenPicture::Of::screen);
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(without));
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(with));
  const platform::Rect window = w.desktop.textApps().shownWindows().back().frame;
  // The top-left bracket's arm runs 7 points outside the window's top edge.
  const double armX = window.x + 10, armY = window.y - 7;
  EXPECT_NE(pixelAt(std::get<std::vector<uint8_t>>(with), armX, armY),
            pixelAt(std::get<std::vector<uint8_t>>(without), armX, armY));
  // Far from the window, the screen as before.
  EXPECT_EQ(pixelAt(std::get<std::vector<uint8_t>>(with), window.x + window.width + 200, window.y + 300),
            pixelAt(std::get<std::vector<uint8_t>>(without), window.x + window.width + 200, window.y + 300));
  w.steps("show spoken");
  EXPECT_NE(w.out.str().find("\n  window \"Capture\" at "), std::string::npos) << w.out.str();
  w.steps(R"(expect spoken "Capture")");
}

}  // namespace
}  // namespace capture_scenarios_test
}  // namespace tavilune::app::scenario
