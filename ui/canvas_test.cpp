#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "ui/cairo_canvas.h"
#include "ui/image.h"
#include "ui/kept_drawing.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace canvas_test {
namespace {

TEST(CairoCanvas, DrawsAtTheScaleAsked) {
  CairoCanvas c({10, 10}, 2);
  EXPECT_EQ(c.pixelWidth(), 20);
  c.fill(Path::rect({0, 0, 5, 10}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
  EXPECT_EQ(c.pixel(9, 5), RGBA::unit(1, 0, 0, 1));
  EXPECT_EQ(c.pixel(10, 5).alpha, 0);
}

// The struck line takes its own colour, not the text's.
TEST(CairoCanvas, AStrikethroughIsDrawnInItsOwnColour) {
  const PangoTextMeasurer measurer;
  auto reddest = [&](std::optional<RGBA> strike) {
    TextRun run("xxxxxx", 16, FontWeight::Regular, false, 0, RGBA::unit(0, 0, 1, 1));
    run.strikethrough = strike;
    CairoCanvas c({80, 24}, 2);
    draw(layout(Text(run), Environment{}, {80, 24}, measurer), c);
    int red = 0;
    for (int y = 0; y < c.pixelHeight(); ++y)
      for (int x = 0; x < c.pixelWidth(); ++x) {
        const RGBA p = c.pixel(x, y);
        if (p.alpha > 0.5 && p.red > 0.7 && p.blue < 0.3) ++red;
      }
    return red;
  };
  EXPECT_EQ(reddest(std::nullopt), 0);
  EXPECT_GT(reddest(RGBA::unit(1, 0, 0, 1)), 40);
}

// Drawings made ahead off the fonts' thread keep what lies under their
// words: a canvas of that thread, a kept drawing's own among them, draws
// every shape and no text while the scope lasts, and keeps no picture, so
// the same kept drawing after it is drawn with its words.
TEST(CairoCanvas, WithoutTextTheThreadsCanvasesDrawTheirShapesAlone) {
  const FakeTextMeasurer measurer;
  const auto inked = [&](bool wordless) {
    const Node words = Text(TextRun("xxxxxx", 16, FontWeight::Regular, false, 0, RGBA::unit(0, 0, 1, 1)));
    const Node tree = ZStack({Fill(Shape::rectangle(), RGBA::unit(1, 0, 0, 1)).frame(10, 24), std::move(words)},
                             Alignment::topLeading())
                          .frame(80, 24, Alignment::topLeading());
    CairoCanvas c({80, 24}, 2);
    std::optional<CairoCanvas::WithoutText> scope;
    if (wordless) scope.emplace();
    c.keptDrawing("words over a red bar", {0, 0, 80, 24},
                  [&](Canvas& k) { draw(layout(tree, Environment{}, {80, 24}, measurer), k); });
    int blue = 0;
    for (int y = 0; y < c.pixelHeight(); ++y)
      for (int x = 40; x < c.pixelWidth(); ++x)
        if (c.pixel(x, y).blue > 0.5) ++blue;
    return std::pair{c.pixel(5, 10) == RGBA::unit(1, 0, 0, 1), blue};
  };
  keptDrawings().clear();
  const auto [shapeWithout, wordsWithout] = inked(true);
  EXPECT_TRUE(shapeWithout);
  EXPECT_EQ(wordsWithout, 0);
  EXPECT_EQ(keptDrawings().keptBytes(), 0u);
  const auto [shapeWith, wordsWith] = inked(false);
  EXPECT_TRUE(shapeWith);
  EXPECT_GT(wordsWith, 0);
}

// A line limit counts every line of the text, not each paragraph's apart.
TEST(CairoCanvas, ALineLimitHoldsAcrossTheTextsOwnLineBreaks) {
  const PangoTextMeasurer measurer;
  const AttributedText lines(TextRun("one hundred\ntwo\n\nfour\nfive", 16, FontWeight::Regular, false, 0, RGBA::black(1)));
  const WrappedText wrapped = measurer.wrap(lines, 200, 2);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  // Laid out in a frame as tall as the whole text, at its natural width.
  CairoCanvas c({200, 200}, 1);
  draw(layout(Text(lines, 2).frame(200, 200, Alignment::topLeading()), Environment{}, {200, 200}, measurer), c);
  int lowest = -1;
  for (int y = 0; y < c.pixelHeight(); ++y)
    for (int x = 0; x < c.pixelWidth(); ++x)
      if (c.pixel(x, y).alpha > 0.3) lowest = y;
  EXPECT_GT(lowest, 0);
  EXPECT_LT(lowest, wrapped.height + 2);
}

// What may still show is read in the current coordinates, so a tree drawn
// moved is culled against the clip where it lands.
TEST(CairoCanvas, VisibleBoundsFollowTheClipsAndTheTransform) {
  CairoCanvas c({100, 80}, 2);
  EXPECT_EQ(c.visibleBounds(), (Rect{0, 0, 100, 80}));
  c.save();
  c.clip(Path::rect({10, 10, 20, 30}), FillRule::NonZero);
  c.concat(Affine::translation(5, -5));
  EXPECT_EQ(c.visibleBounds(), (Rect{5, 15, 20, 30}));
  c.restore();
  EXPECT_EQ(c.visibleBounds(), (Rect{0, 0, 100, 80}));
  RecordingCanvas recording;
  EXPECT_EQ(recording.visibleBounds(), std::nullopt);
}

TEST(CairoCanvas, DestinationOutErasesOnlyInsideItsLayer) {
  CairoCanvas c({10, 10}, 1);
  c.fill(Path::rect({0, 0, 10, 10}), RGBA::unit(0, 0, 1, 1), FillRule::NonZero);  // behind
  c.beginLayer({});
  c.fill(Path::rect({0, 0, 10, 10}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
  c.beginLayer({1, BlendMode::DestinationOut});
  c.fill(Path::rect({0, 0, 5, 10}), RGBA::black(1), FillRule::NonZero);
  c.endLayer();
  c.endLayer();
  EXPECT_EQ(c.pixel(2, 5), RGBA::unit(0, 0, 1, 1));  // the red erased, the blue behind kept
  EXPECT_EQ(c.pixel(7, 5), RGBA::unit(1, 0, 0, 1));
}

TEST(CairoCanvas, LayerOpacityAndMask) {
  CairoCanvas c({10, 10}, 1);
  c.beginLayer({0.5});
  c.fill(Path::rect({0, 0, 10, 10}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
  c.beginMask();
  c.fill(Path::rect({0, 0, 10, 5}), RGBA::black(1), FillRule::NonZero);
  c.endLayer();
  EXPECT_NEAR(c.pixel(5, 2).alpha, 0.5, 0.01);
  EXPECT_EQ(c.pixel(5, 7).alpha, 0);
}

// A layer over a transparent picture is drawn straight onto it; a mask that
// follows still sees only the layer's content, and clears what it hides,
// whether the picture is the canvas or a layer's own (offset) group.
TEST(CairoCanvas, AMaskAfterALayerDrawnStraightKeepsOnlyWhatItLetsThrough) {
  for (const bool nested : {false, true}) {
    CairoCanvas c({10, 10}, 1);
    if (nested) {
      c.beginLayer({0.5, BlendMode::Normal, 0, Rect{2, 2, 6, 6}});
      c.save();  // the outer layer's group is made here: a picture of its own
    }
    c.beginLayer({});
    c.fill(Path::rect({0, 0, 10, 10}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
    c.beginMask();
    c.fill(Path::rect({0, 0, 10, 5}), RGBA::black(1), FillRule::NonZero);
    c.endLayer();
    if (nested) {
      c.restore();
      c.endLayer();
    }
    const double alpha = nested ? 0.5 : 1;
    EXPECT_NEAR(c.pixel(4, 3).alpha, alpha, 0.01) << nested;
    EXPECT_EQ(c.pixel(4, 3).red, 1) << nested;
    EXPECT_EQ(c.pixel(4, 7).alpha, 0) << nested;  // hidden by the mask
    EXPECT_EQ(c.pixel(0, 0).alpha, nested ? 0 : 1) << nested;
  }
}

// A layer that holds one fill paints it through its blend and opacity; one
// that holds more is composited as one picture, its opacity applied once.
TEST(CairoCanvas, ALayerOfOneFillOrOfSeveralCompositesAsOnePicture) {
  CairoCanvas c({10, 10}, 1);
  c.fill(Path::rect({0, 0, 10, 10}), RGBA::unit(0, 0, 1, 1), FillRule::NonZero);
  c.beginLayer({0.5, BlendMode::DestinationOut});
  c.fill(Path::rect({0, 0, 5, 10}), RGBA::black(1), FillRule::NonZero);
  c.endLayer();
  EXPECT_NEAR(c.pixel(2, 5).alpha, 0.5, 0.01);
  EXPECT_EQ(c.pixel(7, 5).alpha, 1);
  c.beginLayer({0.5});
  c.fill(Path::rect({5, 0, 5, 10}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
  c.save();
  c.concat(Affine::translation(0, 5));
  c.fill(Path::rect({5, 0, 5, 5}), RGBA::unit(1, 0, 0, 1), FillRule::NonZero);
  c.restore();
  c.endLayer();
  // The two red fills overlap below: still half red over the blue, not more.
  EXPECT_NEAR(c.pixel(7, 2).red, 0.5, 0.01);
  EXPECT_NEAR(c.pixel(7, 7).red, 0.5, 0.01);
  // Nothing the layers did moves what is drawn after them.
  c.fill(Path::rect({0, 0, 1, 1}), RGBA::unit(0, 1, 0, 1), FillRule::NonZero);
  EXPECT_EQ(c.pixel(0, 0), RGBA::unit(0, 1, 0, 1));
  EXPECT_NE(c.pixel(1, 1), RGBA::unit(0, 1, 0, 1));
}

// Over a transparent picture, a layer whose content moves the drawing
// (without a save) leaves no trace of it after the layer.
TEST(CairoCanvas, ALayerDrawnStraightKeepsItsTransformToItself) {
  CairoCanvas c({10, 10}, 1);
  c.beginLayer({});
  c.concat(Affine::translation(5, 5));
  c.fill(Path::rect({0, 0, 1, 1}), RGBA::black(1), FillRule::NonZero);
  c.endLayer();
  c.fill(Path::rect({0, 0, 1, 1}), RGBA::black(1), FillRule::NonZero);
  EXPECT_EQ(c.pixel(0, 0).alpha, 1);
  EXPECT_EQ(c.pixel(5, 5).alpha, 1);
  EXPECT_EQ(c.pixel(6, 6).alpha, 0);
}

TEST(CairoCanvas, BlurSpreadsWithTransparentEdges) {
  CairoCanvas c({40, 40}, 1);
  c.beginLayer({1, BlendMode::Normal, 4});
  c.fill(Path::rect({10, 10, 20, 20}), RGBA::black(1), FillRule::NonZero);
  c.endLayer();
  EXPECT_NEAR(c.pixel(20, 20).alpha, 1, 0.02);           // deep inside: unchanged
  EXPECT_NEAR(c.pixel(10, 20).alpha, 0.5, 0.06);         // on the edge: half
  EXPECT_GT(c.pixel(7, 20).alpha, 0.05);                 // spread outside
  EXPECT_LT(c.pixel(1, 20).alpha, 0.01);                 // gone far away
  EXPECT_LT(c.pixel(0, 0).alpha, 0.01);
}

TEST(CairoCanvas, EvenOddLeavesAHole) {
  CairoCanvas c({10, 10}, 1);
  Path p = Path::rect({0, 0, 10, 10});
  p.append(Path::rect({3, 3, 4, 4}));
  c.fill(p, RGBA::black(1), FillRule::EvenOdd);
  EXPECT_EQ(c.pixel(5, 5).alpha, 0);
  EXPECT_EQ(c.pixel(1, 1).alpha, 1);
}

TEST(Image, TemplateDrawsInTheTint) {
  const Image img = Image::drawn({4, 4}, [](Canvas& c) {
    c.fill(Path::rect({0, 0, 4, 4}), RGBA::black(1), FillRule::NonZero);
  }, true);
  CairoCanvas c({4, 4}, 2);
  c.image(img, {0, 0, 4, 4}, RGBA::unit(0, 1, 0, 1));
  EXPECT_EQ(c.pixel(3, 3), RGBA::unit(0, 1, 0, 1));
  EXPECT_FALSE(img.pngBytes(2).empty());
}

TEST(Draw, AStackingOrderCountsThroughTheIdentityThatWrapsIt) {
  const FakeTextMeasurer measurer;
  const auto square = [](RGBA color) { return Fill(Shape::rectangle(), color).frame(10, 10); };
  const RGBA red = RGBA::unit(1, 0, 0, 1), blue = RGBA::unit(0, 0, 1, 1);
  struct Case {
    const char* name;
    Node first;
    RGBA shown;
  };
  const Case cases[] = {
      {"no order: later in front", square(red).id("a"), blue},
      {"order outside the identity", square(red).id("a").zIndex(1), red},
      {"order inside identity and transition",
       square(red).zIndex(1).transaction(std::nullopt).id("a").transition(TransitionKind::Opacity), red},
  };
  for (const Case& c : cases) {
    CairoCanvas canvas({10, 10}, 1);
    draw(layout(ZStack({c.first, square(blue).id("b")}), {}, {10, 10}, measurer), canvas);
    EXPECT_EQ(canvas.pixel(5, 5), c.shown) << c.name;
  }
}

TEST(RecordingCanvas, KeepsDeviceBounds) {
  RecordingCanvas c;
  c.save();
  c.concat(Affine::translation(5, 5));
  c.fill(Path::rect({0, 0, 2, 2}), RGBA::black(1), FillRule::EvenOdd);
  c.restore();
  c.stroke(Path::rect({0, 0, 1, 1}), RGBA::black(1), {});
  ASSERT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(c.entries()[0].bounds, (Rect{5, 5, 2, 2}));
  EXPECT_EQ(c.entries()[0].rule, FillRule::EvenOdd);
  EXPECT_EQ(c.entries()[1].bounds, (Rect{0, 0, 1, 1}));
}

// A layer of fills alone at full opacity is painted fill by fill through its
// blend, with no picture of its own: overlapping, antialiased fills erase or
// cover as the group would.
TEST(CairoCanvas, ALayerOfFillsAloneGivesTheGroupsPicture) {
  for (const BlendMode blend : {BlendMode::DestinationOut, BlendMode::Normal}) {
    CairoCanvas through({60, 40}, 2), grouped({60, 40}, 2);
    for (CairoCanvas* c : {&through, &grouped}) {
      c->fill(Path::rect({0, 0, 60, 40}), RGBA::unit(0.2, 0.4, 0.9, 0.8), FillRule::NonZero);
      c->beginLayer({1, blend, 0, Rect{0, 0, 60, 40}, std::nullopt, c == &through});
      c->fill(Path::ellipse({5.3, 4.1, 30, 30}), RGBA::unit(1, 0, 0, 0.6), FillRule::NonZero);
      c->fill(Path::continuousRoundedRect({20.7, 8.4, 33, 24}, 7), RGBA::unit(0, 1, 0, 1), FillRule::NonZero);
      c->endLayer();
    }
    EXPECT_LE(testing::largestDifference(through, grouped), 1);
    EXPECT_NE(through.pixel(60, 40), grouped.pixel(2, 2));  // the layer drew
  }
}

}  // namespace
}  // namespace canvas_test
}  // namespace tavilune::ui
