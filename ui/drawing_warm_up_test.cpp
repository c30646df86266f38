#include "ui/drawing_warm_up.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/kept_coverage.h"
#include "ui/text_warm_up.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::ui {
namespace {

// The warm-ups are once a process, so each case runs in a process of its own.
class DrawingWarmUpTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

const Path kCard = Path::continuousRoundedRect({20, 20, 120, 36}, 10);

// A card's shadow and a line of text, as a frame draws them.
void drawCard(CairoCanvas& c) {
  c.blurredFill(kCard, FillRule::NonZero, RGBA(0, 16, 48, 0.3), 6, kCard.bounds());
  c.text(AttributedText(TextRun("Copy", 13)), {20, 60}, std::nullopt, std::nullopt, RGBA::black(1), {});
}

TextWarmUp::Plan oneFontAtTwice() {
  TextWarmUp::Plan plan;
  plan.fonts.push_back({.size = 13});
  plan.scales = {2};
  return plan;
}

TEST_F(DrawingWarmUpTest, WhatTheThreadDrewIsPaintedFromByTheFirstFrame) {
  EXPECT_EXIT(
      {
        TextWarmUp::Plan plan = oneFontAtTwice();
        plan.drawings = DrawingWarmUp::steps({[] {
          CairoCanvas c({200, 100}, 2);
          drawCard(c);
        }});
        TextWarmUp::begin(std::move(plan));
        TextWarmUp::waitForThread();
        if (!TextWarmUp::planDone()) endWith("the thread left steps undone");
        KeptCoverage& kept = KeptCoverage::shared();
        if (kept.keptBytes() != 0) endWith("kept here before a canvas was made");
        CairoCanvas frame({200, 100}, 2);
        const auto hits = kept.hits();
        drawCard(frame);
        if (kept.hits() != hits + 1) endWith("the shadow was blurred again");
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
        KeptCoverage& kept = KeptCoverage::shared();
        if (kept.keptBytes() == 0) endWith("nothing kept on the frames' thread");
        const auto hits = kept.hits();
        CairoCanvas frame({200, 100}, 2);
        drawCard(frame);
        if (kept.hits() != hits + 1) endWith("the shadow was blurred again");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::ui
