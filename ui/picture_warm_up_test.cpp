#include "ui/picture_warm_up.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/cairo_canvas.h"
#include "ui/picture_pool.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::ui {
namespace {

// The warm-up's thread and the shared pool are the process's, so each case
// runs in a process of its own.
class PictureWarmUpTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

// A small window's picture drawn and let go: the pool keeps it free (one
// past the pool's large size goes back as its frame ends).
void drawAWindow() {
  CairoCanvas canvas({400, 300}, 2);
  canvas.fill(Path::rect({0, 0, 400, 300}), RGBA::unit(0, 0, 0, 1), FillRule::NonZero);
}

TEST_F(PictureWarmUpTest, DrawsOnAThreadOfItsOwnAndLeavesNoFreePictureBehind) {
  EXPECT_EXIT(
      {
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> elsewhere{false};
        PictureWarmUp::draw({[&] {
          elsewhere = std::this_thread::get_id() != caller;
          drawAWindow();
        }});
        PictureWarmUp::waitForThread();
        if (!elsewhere) endWith("drawn on the caller's thread");
        if (PicturePool::shared().keptBytes() != 0) endWith("the drawing's pictures are still held");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PictureWarmUpTest, EachDrawingFindsThePicturesTheOneBeforeLeftFreeGivenBack) {
  EXPECT_EXIT(
      {
        std::atomic<bool> heldForTheNext{false};
        PictureWarmUp::draw({drawAWindow, [&] { heldForTheNext = PicturePool::shared().keptBytes() != 0; }});
        PictureWarmUp::waitForThread();
        endWith(heldForTheNext ? "the drawing before left its free pictures held" : "");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PictureWarmUpTest, GivesTheFramesFreePicturesBack) {
  EXPECT_EXIT(
      {
        drawAWindow();
        if (PicturePool::shared().keptBytes() == 0) endWith("the pool kept nothing to give back");
        PictureWarmUp::releaseMemory();
        PictureWarmUp::waitForThread();
        endWith(PicturePool::shared().keptBytes() == 0 ? "" : "free pictures are still held");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::ui
