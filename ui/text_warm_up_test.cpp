#include "ui/text_warm_up.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/pango_text_measurer.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::ui {
namespace {

// The warm-up is once a process, so each case runs in a process of its own.
class TextWarmUpTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

TextWarmUp::Plan twoFonts() {
  return {.fonts = {{.size = 13, .weight = FontWeight::Regular}, {.size = 11, .weight = FontWeight::Semibold}},
          .scales = {1, 2}};
}
// The fonts' steps (a load and a drawing at each scale) after the first.
constexpr int kTwoFontsSteps = 1 + 2 * (1 + 2);

TEST_F(TextWarmUpTest, ATakeOverStopsTheThreadAndTheRestIsWarmedAStepAtATime) {
  EXPECT_EXIT(
      {
        TextWarmUp::begin(twoFonts());
        TextWarmUp::takeOver();
        const int byThread = TextWarmUp::stepsDone();
        TextWarmUp::waitForThread();
        if (TextWarmUp::stepsDone() != byThread) endWith("the thread went on after the take-over");
        int here = 0;
        while (TextWarmUp::warmOneMore()) ++here;
        if (byThread + here != kTwoFontsSteps) endWith("steps: " + std::to_string(byThread + here));
        if (!TextWarmUp::planDone()) endWith("the plan is not done");
        // The font map is the caller's now: measuring works as ever.
        const PangoTextMeasurer measurer;
        endWith(measurer.advance(TextRun("Copy 1", 13)) > 0 ? "" : "nothing measured");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TextWarmUpTest, TheThreadWarmsTheWholePlanWhenNothingTakesOver) {
  EXPECT_EXIT(
      {
        TextWarmUp::begin(twoFonts());
        TextWarmUp::waitForThread();
        if (TextWarmUp::stepsDone() != kTwoFontsSteps) endWith("steps: " + std::to_string(TextWarmUp::stepsDone()));
        if (TextWarmUp::warmOneMore()) endWith("a step was left");
        endWith(TextWarmUp::planDone() ? "" : "the plan is not done");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TextWarmUpTest, AFontMapInUseBeforeLaunchIsLeftAlone) {
  EXPECT_EXIT(
      {
        const PangoTextMeasurer measurer;
        (void)measurer.advance(TextRun("Copy 1", 13));
        TextWarmUp::begin(twoFonts());
        TextWarmUp::waitForThread();
        if (TextWarmUp::stepsDone() != 0) endWith("the warm-up ran");
        if (TextWarmUp::warmOneMore()) endWith("a step ran");
        endWith(TextWarmUp::planDone() ? "" : "a plan was made");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::ui
