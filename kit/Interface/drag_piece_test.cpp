#include "kit/Interface/drag_piece.h"

#include <cairo.h>
#include <gtest/gtest.h>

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
      {"default metrics at 2x", 406, 36, 2, 972, 232},
      {"default metrics at 1x", 406, 36, 1, 486, 116},
      {"a wider carried card", 300, 40, 2, 760, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileMetrics metrics = PileMetrics::standard();
    metrics.places.carryingWidth = c.width;
    metrics.places.carryingHeight = c.height;
    EXPECT_EQ(DragPiece::size(metrics), (ui::Size{c.width, c.height}));
    for (bool dark : {false, true}) {
      const auto image = DragPiece::image(kItem, dark, std::nullopt, c.scale, metrics, m);
      ASSERT_TRUE(image);
      EXPECT_EQ(pixelsOf(*image, c.scale), std::make_pair(c.pixelsWide, c.pixelsHigh));
    }
  }
  EXPECT_FALSE(DragPiece::image(kItem, false, std::nullopt, 0, PileMetrics::standard(), m));
}

TEST(DragPiece, ShadowSurroundsTheCardFortyPointsFromEveryEdge) {
  const ui::FakeTextMeasurer m;
  for (bool dark : {false, true}) {
    ui::RecordingCanvas c;
    ui::draw(ui::layout(DragPiece::view(kItem, dark, std::nullopt, PileMetrics::standard(), m), DragPiece::environment(dark),
                        {486, 116}, m),
             c);
    const auto strokes = c.entries(ui::RecordingCanvas::Op::Stroke);
    ASSERT_FALSE(strokes.empty());
    // The lifted shadow's hairline, just outside the 406 × 36 card.
    EXPECT_EQ(strokes[0].color, (dark ? Tokens::dark() : Tokens::light()).liftedShadow.line);
    EXPECT_EQ(strokes[0].bounds, (ui::Rect{39.75, 39.75, 406.5, 36.5}));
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
