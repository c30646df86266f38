// A picture written a band of rows at a time is the PNG of the whole picture
// drawn at once, byte for byte: over panels, shadows, blurs, texts and
// windows that cross the bands' edges, with or without transparency, and
// with every band's panels where they stood when the picture was taken.
#include "ui/banded_png.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "ui/blur.h"
#include "ui/kept_coverage.h"
#include "ui/kept_gradient.h"
#include "ui/outline_coverage.h"
#include "ui/picture_pool.h"
#include "ui/path.h"
#include "ui/screen_picture.h"
#include "ui/screen_still_composer.h"
#include "ui/text.h"

namespace tavilune::ui {
namespace banded_png_test {
namespace {

// A card with a wide shadow (drawn shrunk), a narrow blurred plate, an
// outline and a line of text, all crossing rows.
void card(Canvas& canvas, Size size) {
  const Rect inside{12, 10, size.width - 24, size.height - 22};
  canvas.beginShadow({RGBA(0, 0, 0, 0.45), 9, {0, 5}, inside});
  canvas.fill(Path::roundedRect(inside, 8), RGBA(246, 244, 240, 1), FillRule::NonZero);
  canvas.endShadow();
  canvas.blurredFill(Path::roundedRect(inside.inset(18, 14), 5), FillRule::NonZero, RGBA(40, 90, 200, 0.5), 1.5,
                     inside.inset(18, 14));
  canvas.stroke(Path::roundedRect(inside.inset(4, 4), 6), RGBA(0, 0, 0, 0.3), StrokeStyle::ofWidth(1));
  canvas.text(AttributedText(TextRun("Ada Lovelace, 12 Marylebone Road", 13)), {inside.x + 8, inside.y + 16},
              inside.width - 16, 2, RGBA(20, 20, 20, 0.9), TextLines{});
}

struct Case {
  double scale;
  int bandRows;
};

void PrintTo(const Case& c, std::ostream* out) { *out << "at " << c.scale << "x in bands of " << c.bandRows; }

class BandedPng : public ::testing::TestWithParam<Case> {};

TEST_P(BandedPng, WritesTheBytesOfTheWholePictureOfAScreen) {
  platform::sim::Desktop desktop;
  ScreenPicture screen(desktop.windowServer());
  std::vector<std::shared_ptr<platform::Panel>> panels;
  // Screen points, y up from the main display's bottom edge (900 high).
  for (const auto& [frame, alpha] : std::vector<std::pair<platform::Rect, double>>{
           {{130, 640, 180, 90}, 1.0}, {{190, 571.25, 150, 77.5}, 0.8}}) {
    panels.push_back(desktop.windowServer().makePanel({}));
    panels.back()->setFrame(frame, false);
    panels.back()->setAlpha(alpha);
    panels.back()->orderFront();
    screen.show(*panels.back(), card);
  }
  const std::vector<ScreenStillComposer::Window> windows{
      {.pid = 7,
       .frame = {150, 300, 160, 70},
       .texts = {{.frame = {10, 10, 140, 22}, .text = "Marylebone", .box = true, .focused = true}},
       .title = "Notes",
       .front = true},
  };
  const auto beneath = [&](Canvas& canvas) { ScreenStillComposer::drawWindows(canvas, windows, {100, 230}); };
  const platform::Rect area{100, 530, 260, 170};

  const std::vector<std::uint8_t> whole = screen.picture(area, GetParam().scale, beneath)->pngBytes();
  const std::vector<std::uint8_t> banded = screen.png(area, GetParam().scale, beneath, GetParam().bandRows);
  ASSERT_FALSE(banded.empty());
  EXPECT_EQ(banded, whole);
}

INSTANTIATE_TEST_SUITE_P(ScalesAndBands, BandedPng,
                         ::testing::Values(Case{2, 16}, Case{2, 7}, Case{1, 13}, Case{1.5, 32}, Case{2, 1000}));

TEST(BandedScreenPicture, DrawsEveryBandFromTheMomentThePictureWasTaken) {
  platform::sim::Desktop desktop;
  ScreenPicture screen(desktop.windowServer());
  const auto panel = desktop.windowServer().makePanel({});
  panel->setFrame({120, 600, 120, 80}, false);
  panel->orderFront();
  // The live desktop moves a panel while the picture is drawn: here its
  // drawing moves it, each time by 10 points.
  screen.show(*panel, [&](Canvas& canvas, Size size) {
    card(canvas, size);
    const platform::Rect f = panel->frame();
    panel->setFrame({f.x + 10, f.y, f.width, f.height}, false);
  });
  const platform::Rect area{100, 560, 200, 140};
  const std::vector<std::uint8_t> banded = screen.png(area, 2, {}, 16);
  panel->setFrame({120, 600, 120, 80}, false);
  EXPECT_EQ(banded, screen.picture(area, 2)->pngBytes());
}

TEST(BandedPngAlpha, WritesATranslucentPictureWithItsAlphaFromTheBandItShowsIn) {
  // Opaque down to row 45, so the first bands are written without alpha first.
  const auto draw = [](Canvas& canvas) {
    canvas.fill(Path::rect({0, 0, 60, 45}), RGBA(200, 120, 40, 1), FillRule::NonZero);
    canvas.fill(Path::ellipse({10, 20, 40, 30}), RGBA(20, 60, 220, 0.5), FillRule::NonZero);
  };
  CairoCanvas whole({60, 50}, 2);
  draw(whole);
  EXPECT_EQ(bandedPng({60, 50}, 2, draw, 8), whole.pngBytes());
}

TEST(BandedPngLayers, HoldsOnlyTheRowsThatReachTheBandAndDrawsTheirPixels) {
  // A blurred layer over the whole picture, its ink crossing band edges, and
  // a shadow cast down past them: each band's layers are the band's rows and
  // the blur's reach, not the whole picture.
  constexpr double kScale = 2, kRadius = 2;
  constexpr int kBandRows = 16;
  const Size size{100, 300};
  std::size_t largestLayer = 0;
  const auto draw = [&](Canvas& canvas) {
    canvas.fill(Path::rect({0, 0, size.width, size.height}), RGBA(250, 250, 250, 1), FillRule::NonZero);
    const std::size_t before = PicturePool::shared().lentBytes();
    canvas.beginLayer({0.9, BlendMode::Normal, kRadius});
    for (double y = 3; y < size.height; y += 9.5)
      canvas.fill(Path::rect({10, y, 80, 2.25}), RGBA(30, 60, 160, 1), FillRule::NonZero);
    largestLayer = std::max(largestLayer, PicturePool::shared().lentBytes() - before);
    canvas.endLayer();
    canvas.beginShadow({RGBA(0, 0, 0, 0.5), 1.5, {3, 14.25}, std::nullopt});
    canvas.fill(Path::roundedRect({20, 40, 60, 30}, 6), RGBA(240, 120, 60, 1), FillRule::NonZero);
    canvas.endShadow();
  };
  CairoCanvas whole(size, kScale);
  draw(whole);
  const std::vector<std::uint8_t> expected = whole.pngBytes();
  largestLayer = 0;
  EXPECT_EQ(bandedPng(size, kScale, draw, kBandRows), expected);
  const int reach = blurSpread(blurSigma(kRadius) * kScale) + 1;
  const std::size_t rowBytes = static_cast<std::size_t>(CairoCanvas::pixelsFor(size.width, kScale)) * 4;
  EXPECT_LE(largestLayer, PicturePool::classSize(rowBytes * static_cast<std::size_t>(kBandRows + 2 * reach + 2)));
}

TEST(BandedPngPool, NoBandDrawsOverFreePicturesTheBandBeforeLeftInThePool) {
  // Each band's layer and blur scratch would be taken back by the next band
  // and cleared whole; they go back to the system instead, the last band's
  // too, and the picture is the same.
  const Size size{160, 120};
  int bands = 0;
  std::size_t freeAtALaterBand = 0;
  const auto draw = [&](Canvas& canvas) {
    if (bands++ > 0) freeAtALaterBand = std::max(freeAtALaterBand, PicturePool::shared().keptBytes());
    card(canvas, size);
  };
  const std::vector<std::uint8_t> banded = bandedPng(size, 2, draw, 16);
  EXPECT_GT(bands, 2);
  EXPECT_EQ(freeAtALaterBand, 0u);
  EXPECT_EQ(PicturePool::shared().keptBytes(), 0u);
  CairoCanvas whole(size, 2);
  card(whole, size);
  EXPECT_EQ(banded, whole.pngBytes());
}

TEST(BandedPngStores, APictureDrawnInBandsLeavesTheThreadsStoresAsItFoundThem) {
  // Shadows, blurs, a translucent outline and a gradient: each kept for the
  // next frame when a window draws it, none when a picture is drawn once.
  const Size size{160, 120};
  const auto draw = [&](Canvas& canvas) {
    canvas.fill(Path::rect({0, 0, size.width, size.height}),
                LinearGradient{{{RGBA(58, 82, 124, 1), 0}, {RGBA(196, 176, 160, 1), 1}}}, FillRule::NonZero);
    card(canvas, size);
  };
  KeptCoverage::shared().clear();
  OutlineCoverage::kept().clear();
  KeptGradient::shared().clear();
  const std::vector<std::uint8_t> banded = bandedPng(size, 2, draw, 16);
  EXPECT_EQ(KeptCoverage::shared().keptBytes(), 0u);
  EXPECT_EQ(OutlineCoverage::kept().keptBytes(), 0u);
  EXPECT_EQ(KeptGradient::shared().keptBytes(), 0u);
  CairoCanvas whole(size, 2);
  draw(whole);
  EXPECT_GT(KeptCoverage::shared().keptBytes() + OutlineCoverage::kept().keptBytes() + KeptGradient::shared().keptBytes(),
            0u);
  EXPECT_EQ(banded, whole.pngBytes());
}

TEST(BandedPngSeams, AFillInsideARoundedClipHasTheWholePicturesPixelsOnEveryBandsEdge) {
  // The clip's outline is cut at each band's first and last rows, where
  // the selection's curved ends and sides cross them.
  const Size size{120, 110};
  const auto draw = [&](Canvas& canvas) {
    canvas.fill(Path::rect({0, 0, size.width, size.height}), RGBA(240, 240, 240, 1), FillRule::NonZero);
    canvas.clip(Path::roundedRect({5.3, 3.1, 100, 100}, 8), FillRule::NonZero);
    canvas.fill(Path::roundedRect({30.1792, 52, 41.642, 22}, 6), RGBA(10, 122, 255, 1), FillRule::NonZero);
  };
  CairoCanvas whole(size, 2);
  draw(whole);
  const std::vector<std::uint8_t> expected = whole.pngBytes();
  for (int bandRows = 1; bandRows <= 40; ++bandRows) EXPECT_EQ(bandedPng(size, 2, draw, bandRows), expected) << bandRows;
}

}  // namespace
}  // namespace banded_png_test
}  // namespace tavilune::ui
