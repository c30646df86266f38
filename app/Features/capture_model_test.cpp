// The capture model's commands in each phase, its refusals in order, picking
// by rectangle, click and every value, the result with its Undo, the watch
// over a moving window, and Screen Recording as the health check reads it.
#include "app/Features/capture_model.h"

#include <gtest/gtest.h>

#include "app/Features/testing/capture_world.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Capture/capture_refusal.h"

namespace tavilune::app {
namespace capture_model_test {
namespace {

using Phase = CaptureModel::Phase;
using kit::CaptureRefusal;
using kit::CapturePiece;
using Lines = std::vector<std::string>;

class CaptureModelTest : public testing::CaptureWorld, public ::testing::Test {
 protected:
  void startOver(int lines = 3) {
    windowInFront(lines);
    start();
  }
  Lines leaves() const {
    Lines out;
    for (const std::string& line : captureJournal()) {
      if (line.starts_with("capture.leave")) out.push_back(line);
    }
    return out;
  }
  std::string primary() const { return bar.formSays ? bar.formSays->content.primary : std::string(); }
  // The lines 1 to 3 lie at y 130, 160 and 190, x 120 to 320.
  void dragOverTwo() { drag({110, 125}, {330, 185}); }
};

TEST_F(CaptureModelTest, TheCommandStartsAPickReadsTheWindowAndSaysPick) {
  startOver();
  EXPECT_EQ(model->phase.value(), Phase::picking);
  EXPECT_EQ(captureJournal(), (Lines{"capture.begin app=com.example.notes",
                                     "capture.read asked=none elements=9 ms=4 reads=1 secure=0 values=3"}));
  ASSERT_TRUE(overlay->shown);
  EXPECT_TRUE(overlay->shown->picking);
  EXPECT_EQ(overlay->shown->window, (ui::Rect{100, 100, 600, 400}));
  EXPECT_TRUE(overlay->shown->marks.empty());
  EXPECT_EQ(primary(), "Drag over the values to capture");
  ASSERT_TRUE(bar.formSays);
  EXPECT_TRUE(bar.formSays->answer);
  EXPECT_TRUE(bar.formSays->escape);
  // In the tier where the key tap sees Escape, the line names it.
  EXPECT_TRUE(bar.formSays->content.reason.at(1).isChord);
}

TEST_F(CaptureModelTest, TheStartRefusesInOrderAndEndsNothing) {
  struct Case {
    const char* name;
    bool accessibility;
    bool flowOn;
    bool window;
    CaptureRefusal refusal;
  };
  const Case cases[] = {
      {"Accessibility before the Flow", false, false, false, CaptureRefusal::needsAccessibility},
      {"the Flow before the window", true, false, false, CaptureRefusal::flowOff},
      {"the window", true, true, false, CaptureRefusal::noWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureWorld w;
    if (c.window) w.windowInFront(2);
    w.app->store().setOn(c.flowOn);
    w.desktop.system().setAccessibility(c.accessibility);
    w.desktop.runUntilIdle();
    w.start();
    ASSERT_FALSE(w.bar.notices.empty());
    EXPECT_EQ(w.bar.notices.back(), kit::notice(c.refusal));
    EXPECT_EQ(w.model->phase.value(), Phase::idle);
    EXPECT_EQ(w.captureJournal(),
              (Lines{"capture.refused reason=" + std::string(kit::captureRefusalNames.name(c.refusal))}));
  }
  // A fill running: nothing said, nothing started.
  CaptureWorld w;
  w.windowInFront(2);
  w.app->destinations().fillIsOn = true;
  w.start();
  EXPECT_EQ(w.model->phase.value(), Phase::idle);
  EXPECT_TRUE(w.bar.notices.empty());
  EXPECT_TRUE(w.captureJournal().empty());
}

TEST_F(CaptureModelTest, TheCommandInEachPhase) {
  startOver();
  model->handleCommand();
  EXPECT_EQ(model->phase.value(), Phase::idle);
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=again"}));
  EXPECT_FALSE(bar.formSays);

  // In a result the command starts again, the old capture ending first.
  start();
  dragOverTwo();
  ASSERT_EQ(model->phase.value(), Phase::result);
  start();
  EXPECT_EQ(model->phase.value(), Phase::picking);
  EXPECT_EQ(leaves().back(), "capture.leave reason=again");

  // While reading the command does nothing.
  reader->publishesOnlyWhenAsked_ = true;
  reader->asks = {kit::FormAsk::manual};
  drag({400, 400}, {500, 450});
  ASSERT_EQ(model->phase.value(), Phase::reading);
  model->handleCommand();
  EXPECT_EQ(model->phase.value(), Phase::reading);
}

TEST_F(CaptureModelTest, ARectangleTakesItsValuesIntoTheFlowInReadingOrder) {
  startOver();
  if (overlay->onDrag) overlay->onDrag({110, 125, 220, 60}, {330, 185});
  ASSERT_TRUE(overlay->shown);
  ASSERT_EQ(overlay->shown->marks.size(), 2u);
  EXPECT_EQ(overlay->shown->marks[1], (kit::CaptureMark{.id = "t2", .frame = {120, 160, 200, 20}, .number = 2}));
  EXPECT_EQ(overlay->shown->corner, (ui::Point{330, 185}));
  EXPECT_EQ(primary(), "2 values");
  dragOverTwo();
  EXPECT_EQ(model->phase.value(), Phase::result);
  EXPECT_EQ(waiting(), (Lines{"line 1", "line 2"}));
  Lines journal = captureJournal();
  std::erase_if(journal, [](const std::string& line) { return line.starts_with("capture.result"); });
  EXPECT_EQ(Lines(journal.end() - 2, journal.end()),
            (Lines{"capture.pick by=rectangle secure=0 values=2",
                   "capture.done asked=none copies=2 kept=2 secure=0 tables=0 values=2 way=text"}));
  EXPECT_FALSE(overlay->shown);
  EXPECT_EQ(primary(), "2 values captured");
  EXPECT_TRUE(bar.formSays->answer);
  EXPECT_EQ(reader->forgets, 1);
  wait(6);
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=time"}));
  EXPECT_FALSE(bar.formSays);
}

TEST_F(CaptureModelTest, AClickTakesOneValueAndAPasswordFieldRefuses) {
  windowInFront(2);
  reader->pieces_.push_back(CapturePiece({.id = "pw", .frame = {120, 250, 200, 20}, .text = "hunter2",
                                          .nature = CapturePiece::Nature::secure, .isInPage = true}));
  start();
  // Between values the click is ignored, and there is no closer look.
  if (overlay->onRelease) overlay->onRelease(kit::RectangleDrag::Click{{400, 450}});
  EXPECT_EQ(model->phase.value(), Phase::picking);
  if (overlay->onRelease) overlay->onRelease(kit::RectangleDrag::Click{{130, 165}});
  desktop.runUntilIdle();
  EXPECT_EQ(waiting(), (Lines{"line 2"}));
  EXPECT_EQ(primary(), "1 value captured");

  start();
  if (overlay->onRelease) overlay->onRelease(kit::RectangleDrag::Click{{130, 255}});
  EXPECT_EQ(model->phase.value(), Phase::idle);
  EXPECT_EQ(bar.notices.back(), kit::notice(CaptureRefusal::passwordField));
  EXPECT_EQ(leaves().back(), "capture.leave reason=passwordField");
  // A rectangle over the password field alone refuses the same way.
  start();
  drag({110, 245}, {330, 275});
  EXPECT_EQ(leaves().back(), "capture.leave reason=passwordField");
  EXPECT_EQ(waiting(), (Lines{"line 2"}));
}

TEST_F(CaptureModelTest, EveryValueTakesThePageOrRefuses) {
  struct Case {
    const char* name;
    std::vector<CapturePiece> pieces;
    std::optional<CaptureRefusal> refusal;
    Lines waiting;
  };
  const CapturePiece secure({.id = "pw", .frame = {120, 250, 200, 20}, .nature = CapturePiece::Nature::secure,
                             .isInPage = true});
  const CapturePiece text({.id = "a", .frame = {120, 130, 200, 20}, .text = "Total 42", .block = 1, .isInPage = true});
  const Case cases[] = {
      {"text and a password", {text, secure}, std::nullopt, {"Total 42"}},
      {"only a password", {secure}, CaptureRefusal::passwordField, {}},
      {"nothing readable", {}, CaptureRefusal::nothingInWindow, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureWorld w;
    w.windowInFront(0);
    w.reader->pieces_ = c.pieces;
    w.start();
    w.model->captureEveryValue();
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.waiting(), c.waiting);
    if (c.refusal) {
      EXPECT_EQ(w.bar.notices.back(), kit::notice(*c.refusal));
      EXPECT_EQ(w.model->phase.value(), Phase::idle);
    } else {
      EXPECT_EQ(w.model->phase.value(), Phase::result);
      EXPECT_EQ(w.bar.formSays->content.reason.at(0).text, "A password field was left out: Tavilune never reads one.");
    }
  }
}

TEST_F(CaptureModelTest, ARectangleNarrowerThanAPointAfterClippingTakesNothing) {
  startOver();
  drag({699.5, 120}, {900, 300});  // half a point inside the window
  EXPECT_EQ(model->phase.value(), Phase::picking);
  EXPECT_EQ(primary(), "Drag over the values to capture");
  EXPECT_EQ(picture->asked.size(), 0u);
}

TEST(CaptureModelRoom, ThreeCopiesIntoAFlowWithRoomForTwo) {
  AppSettings settings;
  settings.maxItems = 2;
  testing::CaptureWorld w(settings);
  w.windowInFront(3);
  w.start();
  w.drag({110, 125}, {330, 215});
  EXPECT_EQ(w.waiting(), (Lines{"line 1", "line 2"}));
  EXPECT_EQ(w.captureJournal().back(),
            "capture.done asked=none copies=3 kept=2 secure=0 tables=0 values=3 way=text");
  EXPECT_EQ(w.bar.formSays->content.reason.at(0).text, "1 more did not fit: the Flow is full.");
  w.bar.formSays->answer();
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.waiting().empty());
  EXPECT_EQ(w.captureJournal().back(), "capture.undo copies=2 of=2");
}

TEST_F(CaptureModelTest, AnOfferOnTheBarEndsTheCaptureWithoutAResult) {
  startOver();
  bar.offerShown = true;
  dragOverTwo();
  EXPECT_EQ(model->phase.value(), Phase::idle);
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=proposal"}));
  EXPECT_EQ(waiting().size(), 2u);
}

TEST_F(CaptureModelTest, EscapeEndsAndDestinationModeKeepsTheBar) {
  startOver();
  bar.formSays->escape();
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=esc"}));
  EXPECT_FALSE(bar.formSays);
  start();
  ASSERT_TRUE(bar.formSays);
  model->leave("destination");
  EXPECT_EQ(leaves().back(), "capture.leave reason=destination");
  EXPECT_TRUE(bar.formSays);
  EXPECT_FALSE(overlay->shown);
}

TEST_F(CaptureModelTest, UndoTakesBackOnlyTheCopiesThatStillWait) {
  startOver();
  dragOverTwo();
  ASSERT_EQ(waiting(), (Lines{"line 1", "line 2"}));
  // The first is pasted; Undo comes before the Flow watch looks.
  app->store().consumeNext();
  model->undo();
  desktop.runUntilIdle();
  EXPECT_EQ(captureJournal().back(), "capture.undo copies=1 of=2");
  EXPECT_TRUE(waiting().empty());
  EXPECT_EQ(primary(), "Capture undone");
  EXPECT_EQ(bar.formSays->content.reason.at(0).text, "1 value left the Flow.");
  EXPECT_EQ(removals, 1);
  wait(4);
  EXPECT_EQ(leaves().back(), "capture.leave reason=undone");
}

// While a Fill Forward run holds the Flow nothing leaves it: Undo counts and
// says nothing, and the result stands with its Undo for another try.
TEST_F(CaptureModelTest, UndoWhileARunHoldsTheFlowTakesNothingAndKeepsItsCopies) {
  startOver();
  dragOverTwo();
  app->destinations().runElsewhere = true;
  bar.formSays->answer();
  desktop.runUntilIdle();
  EXPECT_EQ(waiting(), (Lines{"line 1", "line 2"}));
  EXPECT_EQ(captureJournal().back(), "capture.undo copies=0 of=2");
  EXPECT_EQ(model->phase.value(), Phase::result);
  EXPECT_EQ(primary(), "2 values captured");
  EXPECT_EQ(model->look().kept.size(), 2u);
  app->destinations().runElsewhere = false;
  bar.formSays->answer();
  desktop.runUntilIdle();
  EXPECT_TRUE(waiting().empty());
  EXPECT_EQ(captureJournal().back(), "capture.undo copies=2 of=2");
}

TEST_F(CaptureModelTest, AnotherChangeOfTheFlowEndsTheResult) {
  startOver();
  dragOverTwo();
  desktop.runUntilIdle();
  EXPECT_EQ(model->phase.value(), Phase::result);
  copy(*app, "elsewhere");
  desktop.runUntilIdle();
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=flowChanged"}));
}

TEST_F(CaptureModelTest, AWindowDraggedWhilePickingHidesTheMarksAndIsReadAgainOnceStill) {
  startOver();
  if (overlay->onDrag) overlay->onDrag({110, 125, 220, 60}, {330, 185});
  reader->windowFrame = ui::Rect{150, 100, 600, 400};
  wait(0.3);
  ASSERT_TRUE(overlay->shown);
  EXPECT_TRUE(overlay->shown->isHidden);
  EXPECT_FALSE(overlay->shown->rectangle);
  EXPECT_EQ(reader->reads, 1);
  wait(0.3);
  EXPECT_FALSE(overlay->shown->isHidden);
  EXPECT_EQ(overlay->shown->window, (ui::Rect{150, 100, 600, 400}));
  EXPECT_EQ(reader->reads, 2);
  // A window that leaves the front ends the capture.
  reader->inFront = false;
  wait(0.3);
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=windowGone"}));
  EXPECT_EQ(bar.notices.back(), kit::notice(CaptureRefusal::windowGone));
}

TEST_F(CaptureModelTest, TheFlowTurnedOffEndsTheCaptureWithoutANotice) {
  startOver();
  app->store().setOn(false);
  wait(0.3);
  EXPECT_EQ(leaves(), (Lines{"capture.leave reason=flowOff"}));
  EXPECT_TRUE(bar.notices.empty());
}

TEST(CaptureModelScreen, TheHealthCheckReadsScreenRecordingAndWhetherTheSystemAsked) {
  struct Case {
    bool granted;
    std::optional<bool> asked;  // the stored preference; none: never stored
    std::optional<bool> answer;
  };
  const Case cases[] = {{true, std::nullopt, true},   {true, false, true},  {false, true, false},
                        {false, false, std::nullopt}, {false, std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    testing::TestApplication world;
    world.desktop.system().setScreenRecording(c.granted);
    if (c.asked) world.desktop.defaults().setBool(CaptureModel::screenAskedKey, *c.asked);
    const auto app = world.launch();
    EXPECT_EQ(app->capture().screenRecording(), c.answer) << c.granted << " " << c.asked.value_or(false);
    EXPECT_EQ(app->capture().wasAsked(), c.asked.value_or(false));
  }
}

}  // namespace
}  // namespace capture_model_test
}  // namespace tavilune::app
