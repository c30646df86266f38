#include "ui/text_warm_up.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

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

// A step of the plan that holds the map until let go.
class HeldStep {
 public:
  void addTo(TextWarmUp::Plan& plan) {
    plan.drawings.emplace_back([this, released = released_] {
      underWay_.set_value();
      released.wait();
    });
  }
  void waitUntilUnderWay() { underWay_.get_future().wait(); }
  void letGo() { release_.set_value(); }

 private:
  std::promise<void> underWay_;
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
};

// Until `done` answers true, or false after a long while.
template <typename Done>
bool within10Seconds(Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(TextWarmUpTest, ATakeOverPausesTheThreadUntilTheFontsAreHandedBack) {
  EXPECT_EXIT(
      {
        TextWarmUp::begin(twoFonts());
        TextWarmUp::takeOver();
        const int byThread = TextWarmUp::stepsDone();
        {
          // The font map is the caller's now: measuring works as ever.
          const PangoTextMeasurer measurer;
          if (measurer.advance(TextRun("Copy 1", 13)) <= 0) endWith("nothing measured");
        }
        if (TextWarmUp::stepsDone() != byThread) endWith("the thread went on while the fonts were taken");
        TextWarmUp::handBack();
        TextWarmUp::waitForThread();
        if (TextWarmUp::stepsDone() != kTwoFontsSteps) endWith("steps: " + std::to_string(TextWarmUp::stepsDone()));
        if (!TextWarmUp::ended()) endWith("the warm-up goes on");
        // Taken over again once the plan is done.
        const PangoTextMeasurer measurer;
        endWith(measurer.advance(TextRun("Copy 2", 11, FontWeight::Semibold)) > 0 ? "" : "nothing measured");
      },
      ::testing::ExitedWithCode(0), "");
}

// A lock gives a thread that waits for it no turn: the warm-up, taking it
// again for its next step, kept the taker waiting through the whole plan,
// the launch's first text a quarter of a second.
TEST_F(TextWarmUpTest, ATakeOverWaitsForTheStepUnderWayOnly) {
  EXPECT_EXIT(
      {
        std::promise<void> underWay;
        // Steps of a font's first load each, the first telling it has begun.
        TextWarmUp::Plan many;
        for (int size = 10; size < 50; ++size) {
          many.drawings.emplace_back([&underWay, size] {
            if (size == 10) underWay.set_value();
            (void)PangoTextMeasurer().advance(TextRun("Copy", size));
          });
        }
        TextWarmUp::begin(std::move(many));
        underWay.get_future().wait();
        TextWarmUp::takeOver();
        // The first step, the step under way and one begun before the take-over was asked.
        const int done = TextWarmUp::stepsDone();
        endWith(done <= 3 ? "" : "steps before the take-over: " + std::to_string(done));
      },
      ::testing::ExitedWithCode(0), "");
}

// The launch looks between its turns for the map rather than wait on the
// main thread for the glyphs the warm-up is drawing.
TEST_F(TextWarmUpTest, ATryWhileAStepIsUnderWayAnswersAtOnceAndFindsTheMapFreeAfterIt) {
  EXPECT_EXIT(
      {
        HeldStep step;
        TextWarmUp::Plan plan;
        step.addTo(plan);
        plan.drawings.emplace_back([] {});
        TextWarmUp::begin(std::move(plan));
        step.waitUntilUnderWay();
        const int before = TextWarmUp::stepsDone();
        if (TextWarmUp::tryTakeOver()) endWith("taken over while a step held the map");
        if (TextWarmUp::tryTakeOver()) endWith("taken over on a second try while the step went on");
        step.letGo();
        if (!within10Seconds(TextWarmUp::tryTakeOver)) endWith("the map never came free");
        // Free once the step under way ended, and no later.
        endWith(TextWarmUp::stepsDone() == before + 1 ? "" : "steps: " + std::to_string(TextWarmUp::stepsDone()));
      },
      ::testing::ExitedWithCode(0), "");
}

// A launch that gave up looking takes the map over waiting; its asking goes
// with it, or the warm-up would never go on once the map is handed back.
TEST_F(TextWarmUpTest, ATakeOverAfterAnUnansweredTryLetsTheThreadGoOnOnceHandedBack) {
  EXPECT_EXIT(
      {
        HeldStep step;
        TextWarmUp::Plan plan = twoFonts();
        step.addTo(plan);
        TextWarmUp::begin(std::move(plan));
        step.waitUntilUnderWay();
        if (TextWarmUp::tryTakeOver()) endWith("taken over while a step held the map");
        step.letGo();
        TextWarmUp::takeOver();
        if (!TextWarmUp::handBack()) endWith("not handed back");
        endWith(within10Seconds(TextWarmUp::ended) ? "" : "the warm-up stayed paused");
      },
      ::testing::ExitedWithCode(0), "");
}

// A thread that measures on its own (the screen's stills) may be using the
// map when the main thread hands it back: the warm-up stays paused.
TEST_F(TextWarmUpTest, AMapUsedByTwoThreadsIsNotHandedBack) {
  EXPECT_EXIT(
      {
        TextWarmUp::begin(twoFonts());
        TextWarmUp::takeOver();
        bool otherHandedBack = true;
        std::thread([&] {
          TextWarmUp::takeOver();
          otherHandedBack = TextWarmUp::handBack();
        }).join();
        if (otherHandedBack) endWith("handed back by a thread that did not take it over");
        endWith(TextWarmUp::handBack() ? "handed back while another thread may use it" : "");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TextWarmUpTest, TheThreadWarmsTheWholePlanWhenNothingTakesOver) {
  EXPECT_EXIT(
      {
        TextWarmUp::begin(twoFonts());
        TextWarmUp::waitForThread();
        if (TextWarmUp::stepsDone() != kTwoFontsSteps) endWith("steps: " + std::to_string(TextWarmUp::stepsDone()));
        if (!TextWarmUp::ended()) endWith("the warm-up goes on");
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
        if (!TextWarmUp::leadLoaded()) endWith("a launch would wait for fonts no warm-up loads");
        if (!TextWarmUp::ended()) endWith("a warm-up goes on");
        endWith(TextWarmUp::planDone() ? "" : "a plan was made");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::ui
