#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/cairo_canvas.h"
#include "ui/picture_pool.h"

namespace tavilune::ui {
namespace picture_pool_test {
namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

unsigned char* pixelsOf(cairo_surface_t* s) { return cairo_image_surface_get_data(s); }

TEST(PicturePool, ASizeDrawnAgainReusesItsPictureCleared) {
  PicturePool pool;
  cairo_surface_t* first = pool.surface(CAIRO_FORMAT_ARGB32, 300, 200);
  unsigned char* pixels = pixelsOf(first);
  std::memset(pixels, 0xFF, 300 * 4 * 200);
  cairo_surface_destroy(first);
  EXPECT_EQ(pool.lentBytes(), 0u);
  EXPECT_GT(pool.keptBytes(), 0u);
  // A few rows taller falls in the same size class.
  cairo_surface_t* second = pool.surface(CAIRO_FORMAT_ARGB32, 300, 204);
  EXPECT_EQ(pixelsOf(second), pixels);
  for (int i = 0; i < 300 * 4 * 204; ++i) ASSERT_EQ(pixels[i], 0) << i;
  EXPECT_EQ(pool.keptBytes(), 0u);
  cairo_surface_destroy(second);
}

TEST(PicturePool, KeepsNoMoreThanItsBound) {
  PicturePool pool(3 * kMB);
  cairo_surface_t* s[4];
  for (auto& one : s) one = pool.surface(CAIRO_FORMAT_ARGB32, 512, 512);  // 1 MB each
  EXPECT_EQ(pool.lentBytes(), 4 * kMB);
  for (auto* one : s) cairo_surface_destroy(one);
  EXPECT_EQ(pool.keptBytes(), 3 * kMB);
  // A picture larger than the bound is never kept.
  cairo_surface_destroy(pool.surface(CAIRO_FORMAT_ARGB32, 2048, 1024));
  EXPECT_LE(pool.keptBytes(), 3 * kMB);
}

TEST(PicturePool, GivesMemoryBackWhenIdleOrAsked) {
  PicturePool pool(PicturePool::kDefaultKeepLimit, /*idleFrames=*/2);
  cairo_surface_destroy(pool.surface(CAIRO_FORMAT_A8, 1000, 1000));
  cairo_surface_destroy(pool.surface(CAIRO_FORMAT_ARGB32, 100, 100));
  pool.frameEnded();
  // Used again: kept two more frames.
  cairo_surface_destroy(pool.surface(CAIRO_FORMAT_A8, 1000, 1000));
  pool.frameEnded();
  pool.frameEnded();
  EXPECT_EQ(pool.keptBytes(), PicturePool::classSize(1000 * 1000));
  pool.frameEnded();
  EXPECT_EQ(pool.keptBytes(), 0u);
  cairo_surface_destroy(pool.surface(CAIRO_FORMAT_A8, 1000, 1000));
  pool.releaseAll();
  EXPECT_EQ(pool.keptBytes(), 0u);
}

// A whole window's layer or a screen's band picture is asked for again
// within its frame, or not at all: kept past the frame, it would hold tens of
// megabytes a fresh picture faults in only where drawn.
TEST(PicturePool, ALargePictureServesItsFrameAndGoesBackWhenItEnds) {
  PicturePool pool;
  cairo_surface_t* first = pool.surface(CAIRO_FORMAT_ARGB32, 1600, 1000);  // a 2× window, 6 MB
  unsigned char* pixels = pixelsOf(first);
  cairo_surface_destroy(first);
  cairo_surface_t* again = pool.surface(CAIRO_FORMAT_ARGB32, 1600, 1000);
  EXPECT_EQ(pixelsOf(again), pixels);
  cairo_surface_destroy(again);
  EXPECT_GT(pool.keptBytes(), 0u);
  pool.frameEnded();
  EXPECT_EQ(pool.keptBytes(), 0u);
}

// One frame asks for many pictures at once (a drag's pieces, a drawing made
// apart), the frames after it for one: what is kept shrinks to what those
// frames ask for, and the one they ask for is still reused every frame.
TEST(PicturePool, KeepsNoMoreThanTheLastFramesAskedFor) {
  PicturePool pool;
  const std::size_t each = PicturePool::classSize(512 * 4 * 256);
  std::vector<cairo_surface_t*> burst(2 * PicturePool::kDemandFrames);
  for (auto& one : burst) one = pool.surface(CAIRO_FORMAT_ARGB32, 512, 256);
  for (auto* one : burst) cairo_surface_destroy(one);
  pool.frameEnded();
  EXPECT_EQ(pool.keptBytes(), burst.size() * each);
  unsigned char* reused = nullptr;
  for (int frame = 0; frame < PicturePool::kDemandFrames; ++frame) {
    cairo_surface_t* s = pool.surface(CAIRO_FORMAT_ARGB32, 512, 256);
    if (frame > 0) {
      EXPECT_EQ(pixelsOf(s), reused) << frame;
    }
    reused = pixelsOf(s);
    cairo_surface_destroy(s);
    pool.frameEnded();
  }
  EXPECT_EQ(pool.keptBytes(), PicturePool::kDemandFrames * each);
  // Frames that ask for nothing keep nothing once they are all that is counted.
  for (int frame = 0; frame < PicturePool::kDemandFrames; ++frame) pool.frameEnded();
  EXPECT_EQ(pool.keptBytes(), 0u);
}

// Small pictures come from the heap, large ones are mapped apart; either
// drawn over and given back reads as cleared when it is handed out again.
TEST(PicturePool, APictureTakenAgainIsClearedAtEitherSize) {
  for (const int side : {100, 1000}) {
    SCOPED_TRACE(side);
    PicturePool pool;
    cairo_surface_t* first = pool.surface(CAIRO_FORMAT_A8, side, side);
    unsigned char* pixels = pixelsOf(first);
    const auto bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(first)) * side;
    std::memset(pixels, 0xFF, bytes);
    cairo_surface_destroy(first);
    cairo_surface_t* second = pool.surface(CAIRO_FORMAT_A8, side, side);
    ASSERT_EQ(pixelsOf(second), pixels);
    for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(pixels[i], 0) << i;
    cairo_surface_destroy(second);
  }
}

// A picture goes to another thread as bare pixels: a lent one's own when no
// one else holds it, a copy otherwise; a surface made over them draws them.
TEST(PicturePool, APicturesPixelsLeaveWithoutItsSurface) {
  PicturePool pool;
  struct Case {
    std::string name;
    bool heldElsewhere;
    bool cairosOwn;
  };
  const Case cases[] = {{"lent, held only here", false, false},
                        {"lent, held elsewhere too", true, false},
                        {"Cairo's own", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* s =
        c.cairosOwn ? cairo_image_surface_create(CAIRO_FORMAT_A8, 300, 200) : pool.surface(CAIRO_FORMAT_A8, 300, 200);
    cairo_surface_flush(s);
    unsigned char* drawn = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    drawn[5 * stride + 7] = 0xAB;
    cairo_surface_mark_dirty(s);
    if (c.heldElsewhere) cairo_surface_reference(s);
    PicturePool::Bytes pixels = pool.pixelsOf(s);
    ASSERT_NE(pixels.data(), nullptr);
    EXPECT_EQ(pixels.data() == drawn, !c.heldElsewhere && !c.cairosOwn);
    if (c.heldElsewhere) {
      // The holder still draws from its own pixels.
      EXPECT_EQ(cairo_image_surface_get_data(s)[5 * stride + 7], 0xAB);
      cairo_surface_destroy(s);
    }
    cairo_surface_t* made = pool.surfaceOver(std::move(pixels), CAIRO_FORMAT_A8, 300, 200, stride);
    ASSERT_EQ(cairo_surface_status(made), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_data(made)[5 * stride + 7], 0xAB);
    cairo_surface_destroy(made);
  }
  EXPECT_EQ(pool.lentBytes(), 0u);
  // Pixels too few for the shape asked: Cairo's error, not a crash.
  cairo_surface_t* refused = pool.surfaceOver(pool.bytes(100), CAIRO_FORMAT_A8, 300, 200, 300);
  EXPECT_NE(cairo_surface_status(refused), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(refused);
}

TEST(PicturePool, SizesCairoCannotDrawGiveItsErrorNotACrash) {
  PicturePool pool;
  struct Case {
    int width, height;
    bool drawable;
  };
  for (const Case c : {Case{0, 10, true}, Case{10, -3, false}, Case{40000, 40000, false}, Case{1, 32767, true}}) {
    cairo_surface_t* s = pool.surface(CAIRO_FORMAT_ARGB32, c.width, c.height);
    EXPECT_EQ(cairo_surface_status(s) == CAIRO_STATUS_SUCCESS, c.drawable) << c.width << "×" << c.height;
    cairo_surface_destroy(s);
  }
  EXPECT_EQ(pool.lentBytes(), 0u);
}

TEST(PicturePool, ClassesGrowInQuarterSteps) {
  EXPECT_EQ(PicturePool::classSize(1), 4096u);
  EXPECT_EQ(PicturePool::classSize(5000), 8192u);
  EXPECT_EQ(PicturePool::classSize(kMB), kMB);
  EXPECT_EQ(PicturePool::classSize(kMB + 1), kMB + kMB / 4);
  EXPECT_EQ(PicturePool::classSize(2 * kMB - 1), 2 * kMB);
}

// A layer is a picture of its own: the clips and transform it is drawn under
// still hold inside it, and end with the state that set them.
TEST(CairoCanvasLayers, KeepTheClipTheyAreDrawnUnderUntilItIsRestored) {
  CairoCanvas c({40, 20}, 2);
  c.save();
  c.concat(Affine::translation(20, 0));
  c.clip(Path::ellipse({0, 0, 20, 20}), FillRule::NonZero);
  c.beginLayer({0.5});
  c.fill(Path::rect({-20, 0, 40, 20}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
  c.endLayer();
  c.restore();
  EXPECT_NEAR(c.pixel(60, 20).alpha, 0.5, 0.01);  // the circle's centre
  EXPECT_EQ(c.pixel(42, 2).alpha, 0);              // its box's corner
  EXPECT_EQ(c.pixel(10, 20).alpha, 0);             // left of the translation
  c.beginLayer({});
  c.fill(Path::rect({0, 0, 40, 20}), RGBA::unit(0, 0, 1, 1), FillRule::NonZero);
  c.endLayer();
  EXPECT_EQ(c.pixel(42, 2), RGBA::unit(0, 0, 1, 1));
  EXPECT_EQ(c.pixel(2, 38), RGBA::unit(0, 0, 1, 1));
}

}  // namespace
}  // namespace picture_pool_test
}  // namespace tavilune::ui
