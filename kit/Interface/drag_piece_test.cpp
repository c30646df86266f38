/*
 * Checks the drag picture at three levels. Pixel sizes and the fade at the edges are read from
 * rendered cairo surfaces, the card's position from strokes recorded on a canvas, and the scheme
 * and glass setting straight from the environment. The expected numbers rest on the standard
 * metrics and on the shadow tokens, so a change to either shifts them.
 */
#include "kit/Interface/drag_piece.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace drag_piece_test {
namespace {

const PileItem kItem{.id = "c1", .number = 4, .title = "Ada Lovelace"};

// The picture's size in pixels at `scale`.
std::pair<int, int> pixelsOf(const ui::Image& image, double scale) {
  cairo_surface_t* surface = image.surface(scale);  // a reference of our own
  const std::pair<int, int> size{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  cairo_surface_destroy(surface);
  return size;
}

TEST(DragPiece, PictureIsTheCarriedCardWithRoomForItsShadow) {
  const ui::FakeTextMeasurer m;
  const struct {
    const char* name;
    double width, height, scale;
    int pixelsWide, pixelsHigh;
  } cases[] = {
      {"default metrics at 2x", 406, 36, 2, 1200, 460},
      {"default metrics at 1x", 406, 36, 1, 600, 230},
      {"a wider carried card", 300, 40, 2, 988, 468},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh standard metrics, so no width or height carries over from the
    // one before.
    PileMetrics metrics = PileMetrics::standard();
    metrics.places.carryingWidth = c.width;
    // The expected pixels are card plus margins, times scale: (97 + 300 + 97) × 2 = 988 wide and
    // (63 + 40 + 131) × 2 = 468 high.
    metrics.places.carryingHeight = c.height;
    EXPECT_EQ(DragPiece::size(metrics), (ui::Size{c.width, c.height}));
    for (bool dark : {false, true}) {
      const auto image = DragPiece::image(kItem, dark, std::nullopt, c.scale, metrics, m);
      ASSERT_TRUE(image);
      EXPECT_EQ(pixelsOf(*image, c.scale), std::make_pair(c.pixelsWide, c.pixelsHigh));
    }
  }
  // A scale of 0 leaves nothing to draw on, and the result is an empty optional instead of an
  // empty image.
  EXPECT_FALSE(DragPiece::image(kItem, false, std::nullopt, 0, PileMetrics::standard(), m));
}

TEST(DragPiece, TheCardSitsItsShadowsReachInFromEachEdge) {
  const ui::FakeTextMeasurer m;
  // The lifted shadow falls 34 points down with a blur of 32: more room below than above.
  EXPECT_EQ(DragPiece::margin(), (ui::EdgeInsets{63, 97, 131, 97}));
  for (bool dark : {false, true}) {
    ui::RecordingCanvas c;
    ui::draw(ui::layout(DragPiece::view(kItem, dark, std::nullopt, PileMetrics::standard(), m), DragPiece::environment(dark),
                        DragPiece::pictureSize(PileMetrics::standard()), m),
             c);
    const auto strokes = c.entries(ui::RecordingCanvas::Op::Stroke);
    ASSERT_FALSE(strokes.empty());
    // The lifted shadow's hairline, just outside the 406 × 36 card.
    EXPECT_EQ(strokes[0].color, (dark ? Tokens::dark() : Tokens::light()).liftedShadow.line);
    // The card's corner is at (97, 63). The line runs a quarter point outside it on each side,
    // hence 96.75 and 62.75, and half a point more in width and height.
    EXPECT_EQ(strokes[0].bounds, (ui::Rect{96.75, 62.75, 406.5, 36.5}));
  }
}

// A shadow cut at the picture's edge shows as a hard line under the pointer.
TEST(DragPiece, PictureEndsWhereTheShadowHasFadedOut) {
  const ui::FakeTextMeasurer m;
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const auto image = DragPiece::image(kItem, dark, std::nullopt, 2, PileMetrics::standard(), m);
    ASSERT_TRUE(image);
    cairo_surface_t* surface = image->surface(2);  // a reference of our own
    // Cairo wants pending drawing flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto alpha = [&](int x, int y) {
      uint32_t pixel = 0;
      // Rows are `stride` bytes apart, which may be more than width × 4. Copying the four bytes
      // into a native integer puts alpha in the top eight bits whatever the byte order.
      std::memcpy(&pixel, data + y * stride + x * 4, 4);
      return pixel >> 24;
    };
    // One maximum runs over all four borders, so a single pixel that isn't fully transparent makes
    // it nonzero.
    uint32_t edge = 0;
    for (int x = 0; x < width; ++x) edge = std::max({edge, alpha(x, 0), alpha(x, height - 1)});
    for (int y = 0; y < height; ++y) edge = std::max({edge, alpha(0, y), alpha(width - 1, y)});
    // The shadow itself is there, darkest just under the card.
    const uint32_t under = alpha(width / 2, (63 + 36 + 20) * 2);
    // The pixel data belongs to the surface, so both readings are taken before the reference is
    // given up.
    cairo_surface_destroy(surface);
    EXPECT_EQ(edge, 0u);
    EXPECT_GT(under, 20u);
  }
}

TEST(DragPiece, DrawsInItsSchemeWithGlassAsPlainFills) {
  const auto light = DragPiece::environment(false);
  const auto dark = DragPiece::environment(true);
  EXPECT_EQ(light.colorScheme, ui::ColorScheme::Light);
  EXPECT_EQ(dark.colorScheme, ui::ColorScheme::Dark);
  EXPECT_EQ(dark.get<GlassMatterKey>(), GlassMatter::solid);
}

}  // namespace
}  // namespace drag_piece_test
}  // namespace tavilune::kit
