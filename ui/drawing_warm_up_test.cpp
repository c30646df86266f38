#include "ui/drawing_warm_up.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/kept_coverage.h"
#include "ui/outline_coverage.h"
#include "ui/picture_pool.h"
#include "ui/picture_warm_up.h"
#include "ui/stretched_coverage.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::ui {
namespace {

// The warm-ups are once a process, so each case runs in a process of its own.
class DrawingWarmUpTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

const Path kCard = Path::continuousRoundedRect({20, 20, 120, 36}, 10);

// A card's shadow and a line of text, as a frame draws them.
// A card's shadow alone: the picture warm-up's drawings draw no text.
void drawShadow(CairoCanvas& c) { c.blurredFill(kCard, FillRule::NonZero, RGBA(0, 16, 48, 0.3), 6, kCard.bounds()); }
// The card's shadow is painted from its two ends, kept apart.
KeptCoverage& shadowKept() { return StretchedCoverage::keptEnds(); }
constexpr int kShadowPieces = 2;

void drawCard(CairoCanvas& c) {
  drawShadow(c);
  c.text(AttributedText(TextRun("Copy", 13)), {20, 60}, std::nullopt, std::nullopt, RGBA::black(1), {});
}

TEST_F(DrawingWarmUpTest, WhatTheThreadDrewIsPaintedFromByTheFirstFrame) {
  EXPECT_EXIT(
      {
        PictureWarmUp::draw(DrawingWarmUp::steps({[] {
          CairoCanvas c({200, 100}, 2);
          drawShadow(c);
        }}));
        PictureWarmUp::waitForThread();
        KeptCoverage& kept = shadowKept();
        if (kept.keptBytes() != 0) endWith("kept here before a canvas was made");
        CairoCanvas frame({200, 100}, 2);
        const auto hits = kept.hits();
        drawCard(frame);
        if (kept.hits() != hits + kShadowPieces) endWith("the shadow was blurred again");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

// Drawings of one batch share pictures, as the pile's pieces share the bar's
// shadows: a picture already handed over goes back to the pool on the
// thread, and only one copy waits for the frames.
TEST_F(DrawingWarmUpTest, APictureAlreadyHandedOverIsNotHandedOverAgain) {
  EXPECT_EXIT(
      {
        const auto shadowAlone = [] {
          CairoCanvas c({200, 100}, 2);
          drawShadow(c);
        };
        PictureWarmUp::draw(DrawingWarmUp::steps({shadowAlone}));
        PictureWarmUp::waitForThread();
        const std::size_t once = PicturePool::shared().lentBytes();
        if (once == 0) endWith("nothing handed over");
        PictureWarmUp::draw(DrawingWarmUp::steps({shadowAlone, shadowAlone}));
        PictureWarmUp::waitForThread();
        if (PicturePool::shared().lentBytes() != once) endWith("the same shadow waits twice to be taken");
        CairoCanvas frame({200, 100}, 2);
        KeptCoverage& kept = shadowKept();
        const auto hits = kept.hits();
        drawShadow(frame);
        endWith(kept.hits() == hits + kShadowPieces ? "" : "the shadow was blurred again");
      },
      ::testing::ExitedWithCode(0), "");
}

// A card's cut-out as the shadow window erases it: its coverage and the
// boxes it is painted through.
void eraseCard(CairoCanvas& c) {
  c.beginLayer(LayerStyle(1, BlendMode::DestinationOut));
  c.fill(kCard, RGBA::black(1), FillRule::NonZero);
  c.endLayer();
}

TEST_F(DrawingWarmUpTest, ACutOutDrawnOnTheThreadIsErasedHereFromItsKeptCoverage) {
  EXPECT_EXIT(
      {
        PictureWarmUp::draw(DrawingWarmUp::steps({[] {
          CairoCanvas c({200, 100}, 2);
          eraseCard(c);
        }}));
        PictureWarmUp::waitForThread();
        CairoCanvas frame({200, 100}, 2);
        frame.fill(Path::rect({0, 0, 200, 100}), RGBA::black(1), FillRule::NonZero);
        KeptCoverage& kept = OutlineCoverage::kept();
        const auto misses = kept.misses();
        eraseCard(frame);
        if (kept.misses() != misses) endWith("the cut-out was rasterized again");
        // Erased through the boxes it came with: clear inside, untouched outside.
        const auto* px = cairo_image_surface_get_data(frame.surface());
        const int stride = cairo_image_surface_get_stride(frame.surface());
        if (px[(38 * 2) * stride + (80 * 2) * 4 + 3] != 0) endWith("the card's middle was not erased");
        if (px[(5 * 2) * stride + (5 * 2) * 4 + 3] != 0xFF) endWith("erased outside the card");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DrawingWarmUpTest, AStepRunOnTheFramesThreadKeepsWhatItDrewThere) {
  EXPECT_EXIT(
      {
        const auto steps = DrawingWarmUp::steps({[] {
          CairoCanvas c({200, 100}, 2);
          drawCard(c);
        }});
        steps.front()();
        KeptCoverage& kept = shadowKept();
        if (kept.keptBytes() == 0) endWith("nothing kept on the frames' thread");
        const auto hits = kept.hits();
        CairoCanvas frame({200, 100}, 2);
        drawCard(frame);
        if (kept.hits() != hits + kShadowPieces) endWith("the shadow was blurred again");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::ui
