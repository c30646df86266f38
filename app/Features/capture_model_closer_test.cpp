// The closer look at a rectangle that took nothing: waiting for text an
// application publishes only when asked, the picture after it, Screen
// Recording never asked, asked, and off, a password being typed, a late
// picture, and the window moving while the model waits or reads a picture.
#include "app/Features/capture_model.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/Features/testing/capture_world.h"
#include "kit/Capture/capture_refusal.h"

namespace tavilune::app {
namespace capture_model_closer_test {
namespace {

using Phase = CaptureModel::Phase;
using kit::CapturePiece;
using kit::CaptureRefusal;
using kit::FormAsk;
using Lines = std::vector<std::string>;

// The window's text shows at y 130 to 150 only once asked; the rectangle
// drawn over it takes nothing at first.
class CaptureCloserTest : public testing::CaptureWorld, public ::testing::Test {
 protected:
  void overHiddenText(int publishAt) {
    windowInFront(1);
    reader->publishAtRead = publishAt;
    reader->publishesOnlyWhenAsked_ = true;
    start();
    drag({110, 125}, {330, 155});
  }
  // A window with no readable text at all.
  void overAPicture() {
    windowInFront(0);
    start();
    drag({110, 125}, {330, 155});
  }
  Lines with(std::string_view kind) const {
    Lines out;
    for (const std::string& line : captureJournal()) {
      if (line.starts_with(kind)) out.push_back(line);
    }
    return out;
  }
  std::string primary() const { return bar.formSays ? bar.formSays->content.primary : std::string(); }
  static CapturePiece recognised(std::string id, ui::Rect frame, std::string text) {
    return CapturePiece({.id = std::move(id), .frame = frame, .text = std::move(text), .isInPage = true});
  }
};

TEST_F(CaptureCloserTest, TextFoundAtTheFirstReadingAfterTheAsk) {
  reader->asks = {FormAsk::manual};
  overHiddenText(2);
  EXPECT_EQ(model->phase.value(), Phase::reading);
  EXPECT_EQ(primary(), "Tavilune is reading this window");
  ASSERT_TRUE(overlay->shown);
  EXPECT_EQ(overlay->shown->rectangle, (ui::Rect{110, 125, 220, 30}));
  EXPECT_FALSE(overlay->shown->picking);
  wait(0.4);
  EXPECT_EQ(model->phase.value(), Phase::result);
  EXPECT_EQ(waiting(), (Lines{"line 1"}));
  EXPECT_EQ(with("capture.read").back(), "capture.read asked=manual elements=9 ms=4 reads=2 secure=0 values=1");
  EXPECT_EQ(with("capture.done"),
            (Lines{"capture.done asked=manual copies=1 kept=1 secure=0 tables=0 values=1 way=text"}));
  EXPECT_EQ(with("capture.putBack"), (Lines{"capture.putBack asked=manual"}));
  EXPECT_EQ(reader->putBacks, 1);
}

TEST_F(CaptureCloserTest, AManualAskIsAskedBeyondOnceAfterThreeEmptyReadings) {
  reader->asks = {FormAsk::manual, FormAsk::enhanced};
  overHiddenText(6);
  wait(0.4 * 3);
  EXPECT_EQ(model->look().asked, FormAsk::enhanced);
  EXPECT_TRUE(reader->asks.empty());
  wait(0.4 * 2);
  EXPECT_EQ(with("capture.read").back(), "capture.read asked=enhanced elements=9 ms=4 reads=6 secure=0 values=1");
  EXPECT_EQ(model->phase.value(), Phase::result);
}

TEST_F(CaptureCloserTest, FifteenEmptyReadingsThenThePicture) {
  reader->asks = {FormAsk::manual};
  picture->answers.push_back(std::vector<CapturePiece>{recognised("p1", {120, 130, 80, 16}, "Total 42")});
  overHiddenText(100);
  wait(0.4 * 14);
  EXPECT_EQ(model->phase.value(), Phase::reading);
  EXPECT_TRUE(picture->asked.empty());
  wait(0.4);
  EXPECT_EQ(with("capture.read").size(), 16u);
  EXPECT_EQ(with("capture.read").back(), "capture.read asked=manual elements=9 ms=4 reads=16 secure=0 values=0");
  EXPECT_EQ(picture->asked, (std::vector<ui::Rect>{{110, 125, 220, 30}}));
  EXPECT_EQ(waiting(), (Lines{"Total 42"}));
  EXPECT_EQ(with("capture.pick").back(), "capture.pick by=picture secure=0 values=1");
  EXPECT_EQ(bar.formSays->content.reason.at(0).text, "Read on this Mac. The picture was not kept.");
}

TEST_F(CaptureCloserTest, ScreenRecordingNeverAskedExplainsThenLeavesUnanswered) {
  picture->allowed = false;
  overAPicture();
  EXPECT_EQ(model->phase.value(), Phase::asking);
  EXPECT_EQ(primary(), "This is a picture");
  EXPECT_EQ(with("capture.ask"), (Lines{"capture.ask what=screenRecording"}));
  ASSERT_TRUE(overlay->shown);
  EXPECT_FALSE(overlay->shown->picking);
  wait(29.9);
  EXPECT_EQ(model->phase.value(), Phase::asking);
  wait(0.1);
  EXPECT_EQ(with("capture.leave"), (Lines{"capture.leave reason=unanswered"}));
}

TEST_F(CaptureCloserTest, LetMacOSAskRemembersAndEndsAfterTwelveSeconds) {
  picture->allowed = false;
  overAPicture();
  bar.formSays->answer();
  EXPECT_EQ(picture->asks, 1);
  EXPECT_TRUE(desktop.defaults().boolean(CaptureModel::screenAskedKey));
  EXPECT_EQ(with("capture.screen"), (Lines{"capture.screen allowed=false asked=true"}));
  EXPECT_EQ(model->phase.value(), Phase::result);
  EXPECT_EQ(primary(), "macOS is asking");
  EXPECT_FALSE(overlay->shown);
  wait(12);
  EXPECT_EQ(with("capture.leave"), (Lines{"capture.leave reason=asked"}));

  // Asked before and still off: the notice, its button opening the permissions.
  start();
  drag({110, 125}, {330, 155});
  EXPECT_EQ(primary(), "Screen Recording is off");
  EXPECT_EQ(with("capture.refused").back(), "capture.refused reason=screenRecordingOff");
  bar.formSays->answer();
  EXPECT_EQ(permissionsOpened, 1);
  EXPECT_EQ(with("capture.leave").back(), "capture.leave reason=permissions");
  start();
  drag({110, 125}, {330, 155});
  wait(12);
  EXPECT_EQ(with("capture.leave").back(), "capture.leave reason=time");
}

TEST_F(CaptureCloserTest, NoPictureWhileAPasswordIsBeingTyped) {
  reader->typingAPassword = true;
  overAPicture();
  EXPECT_EQ(bar.notices.back(), kit::notice(CaptureRefusal::passwordBeingTyped));
  EXPECT_TRUE(picture->asked.empty());
  EXPECT_EQ(with("capture.leave"), (Lines{"capture.leave reason=passwordBeingTyped"}));
}

TEST_F(CaptureCloserTest, APictureThatComesAfterEscapeChangesNothing) {
  picture->delay = std::chrono::milliseconds(500);
  picture->answers.push_back(std::vector<CapturePiece>{recognised("p1", {120, 130, 80, 16}, "Total 42")});
  overAPicture();
  EXPECT_EQ(primary(), "Reading the picture");
  bar.formSays->escape();
  wait(1);
  EXPECT_TRUE(waiting().empty());
  EXPECT_EQ(model->phase.value(), Phase::idle);
  EXPECT_EQ(with("capture.leave"), (Lines{"capture.leave reason=esc"}));
}

TEST_F(CaptureCloserTest, PictureFailuresAndAnEmptyPictureRefuse) {
  struct Case {
    const char* name;
    PictureRead answer;
    CaptureRefusal refusal;
  };
  const Case cases[] = {
      {"not available", StillFailure::notAvailable, CaptureRefusal::pictureNeedsNewerMac},
      {"no display", StillFailure::noDisplay, CaptureRefusal::pictureFailed},
      {"failed", StillFailure::failed, CaptureRefusal::pictureFailed},
      {"no text", std::vector<CapturePiece>{}, CaptureRefusal::nothingReadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::CaptureWorld w;
    w.picture->answers.push_back(c.answer);
    w.windowInFront(0);
    w.start();
    w.drag({110, 125}, {330, 155});
    EXPECT_EQ(w.bar.notices.back(), kit::notice(c.refusal));
    EXPECT_EQ(w.model->phase.value(), Phase::idle);
  }
}

// The held rectangle moves with the window: the wait reads under it where
// the window took it, never where it was on the screen.
TEST_F(CaptureCloserTest, AWindowMovedWhileWaitingForTextTakesTheHeldRectangleAlong) {
  reader->asks = {FormAsk::manual};
  overHiddenText(3);
  reader->windowFrame = ui::Rect{100, 300, 600, 400};
  for (CapturePiece& piece : reader->pieces_) {
    piece = CapturePiece({.id = piece.id(), .frame = piece.frame().offset(0, 200), .text = piece.text(),
                          .block = piece.block(), .isInPage = true});
  }
  wait(0.4);
  EXPECT_EQ(model->look().held, (ui::Rect{110, 325, 220, 30}));
  wait(0.4);
  EXPECT_EQ(waiting(), (Lines{"line 1"}));
}

TEST_F(CaptureCloserTest, AHeldRectangleMovedOutOfItsWindowReadsNothing) {
  picture->allowed = false;
  overAPicture();
  ASSERT_EQ(model->phase.value(), Phase::asking);
  // The window shrinks to its title bar, above the rectangle.
  reader->windowFrame = ui::Rect{100, 100, 600, 20};
  wait(0.3);
  ASSERT_FALSE(bar.notices.empty());
  EXPECT_EQ(bar.notices.back(), kit::notice(CaptureRefusal::nothingReadable));
  EXPECT_EQ(model->phase.value(), Phase::idle);
}

// A still taken across a move is dropped unread and taken again where the
// window stands; a window that never stands still gives up after two retakes.
TEST_F(CaptureCloserTest, AStillTakenWhileTheWindowMovedIsRetakenAtItsNewPlace) {
  picture->answers = {std::vector<CapturePiece>{recognised("p1", {0, 0, 10, 10}, "Another window")},
                      std::vector<CapturePiece>{recognised("p1", {120, 330, 80, 16}, "Total 42")}};
  int reads = 0;
  picture->onRead = [&] {
    if (++reads == 1) reader->windowFrame = ui::Rect{100, 300, 600, 400};
  };
  overAPicture();
  EXPECT_EQ(picture->asked, (std::vector<ui::Rect>{{110, 125, 220, 30}, {110, 325, 220, 30}}));
  EXPECT_EQ(waiting(), (Lines{"Total 42"}));

  testing::CaptureWorld w;
  int moves = 0;
  w.picture->onRead = [&] { w.reader->windowFrame = ui::Rect{100, 100.0 + 10 * ++moves, 600, 400}; };
  w.windowInFront(0);
  w.start();
  w.drag({110, 125}, {330, 155});
  EXPECT_EQ(w.picture->asked.size(), 3u);
  EXPECT_EQ(w.bar.notices.back(), kit::notice(CaptureRefusal::pictureFailed));
  EXPECT_TRUE(w.waiting().empty());
}

}  // namespace
}  // namespace capture_model_closer_test
}  // namespace tavilune::app
