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

// What a drawing ahead keeps moves to the frames' thread and lives there for
// the Flow: a small picture of it taken from the warm-up thread's heap would
// hold that heap's pages, with the holes its scratch left between them, long
// after the warm-up ended. Mapped apart, it holds its own pages only.
TEST_F(PictureWarmUpTest, ADrawingsSmallPicturesAreMappedApartFromItsThreadsHeap) {
  EXPECT_EXIT(
      {
        PicturePool& pool = PicturePool::shared();
        bool apart = false;
        PicturePool::Bytes handed;
        PictureWarmUp::draw({[&] {
          cairo_surface_t* s = pool.surface(CAIRO_FORMAT_A8, 64, 64);
          apart = PicturePool::madeOnFreshPages(s);
          cairo_image_surface_get_data(s)[3 * cairo_image_surface_get_stride(s) + 5] = 0xAB;
          cairo_surface_mark_dirty(s);
          handed = pool.pixelsOf(s);
        }});
        PictureWarmUp::waitForThread();
        if (!apart) endWith("a small picture came from the warm-up thread's heap");
        // Here its pixels draw as they were drawn, and once free it is
        // given back, or taken again cleared, as any picture of the pool.
        cairo_surface_t* here = pool.surfaceOver(std::move(handed), CAIRO_FORMAT_A8, 64, 64, 64);
        if (cairo_image_surface_get_data(here)[3 * 64 + 5] != 0xAB) endWith("its pixels changed on the way");
        cairo_surface_destroy(here);
        cairo_surface_t* again = pool.surface(CAIRO_FORMAT_A8, 64, 64);
        if (cairo_image_surface_get_data(again)[3 * 64 + 5] != 0) endWith("taken again, it was not cleared");
        cairo_surface_destroy(again);
        pool.releaseAll();
        endWith(pool.keptBytes() == 0 && pool.lentBytes() == 0 ? "" : "the picture is still held");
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
