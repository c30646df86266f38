// The screen picture draws a drag's picture over everything, where the drag
// has it now, and nothing once the drag is over.
#include "ui/screen_picture.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "ui/path.h"

namespace tavilune::ui {
namespace screen_picture_test {

class StillSource final : public platform::DraggingSource {
 public:
  uint32_t sourceOperationMask(platform::DraggingContext) override {
    return static_cast<uint32_t>(platform::DragOperation::copy);
  }
  void draggingEnded(platform::Point, platform::DragOperation, platform::DraggingContext) override {}
};

const RGBA kRed = RGBA::unit(1, 0, 0, 1);

TEST(ScreenPicture, DrawsTheDragPictureWhereTheDragIsNow) {
  platform::sim::Desktop desktop;
  platform::sim::DragSessions& drags = desktop.dragSessions();
  StillSource source;
  ScreenPicture screen(desktop.windowServer(), &drags);
  screen.showDrag([](Canvas& canvas, Size size) {
    canvas.fill(Path::rect({0, 0, size.width, size.height}), kRed, FillRule::NonZero);
  });
  const platform::Rect area{0, 0, 400, 300};
  EXPECT_NE(screen.picture(area, 1)->pixel(100, 200), kRed) << "no drag, no picture";

  platform::PasteboardItem item;
  item.set(platform::pasteboardType::string, platform::pasteboardBytes("Ada"));
  ASSERT_TRUE(drags.beginDraggingSession({item}, {90, 90, 40, 20}, {100, 100}, source));
  drags.moveTo({200, 50});
  // Now at 190…230 across and 40…60 up: rows 240…260 from the top.
  const auto moved = screen.picture(area, 1);
  EXPECT_EQ(moved->pixel(210, 250), kRed);
  EXPECT_NE(moved->pixel(100, 200), kRed) << "not left where it began";
  EXPECT_NE(moved->pixel(210, 235), kRed);

  drags.cancel();
  EXPECT_NE(screen.picture(area, 1)->pixel(210, 250), kRed) << "the drag is over";
}

}  // namespace screen_picture_test
}  // namespace tavilune::ui
