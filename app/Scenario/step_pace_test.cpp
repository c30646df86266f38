// Waiting for an expectation on the stepped desktop: time moves to the next
// piece of due work rather than in fixed beats, and a wait in vain says how
// long it waited.
#include "app/Scenario/step_pace.h"

#include <gtest/gtest.h>

namespace tavilune::app::scenario {
namespace {

using std::chrono::milliseconds;

TEST(StepPace, AWaitEndsAtTheWorkThatMakesItHold) {
  platform::sim::Desktop desktop;
  StepPace pace(desktop);
  bool done = false;
  auto timer = desktop.executor().main().startTimer(milliseconds(237), [&] { done = true; });
  const Outcome outcome = pace.until(milliseconds(5000), [&]() -> Outcome {
    if (done) return std::nullopt;
    return Mismatch{"done", "not yet"};
  });
  EXPECT_FALSE(outcome);
  EXPECT_EQ(desktop.clock().uptime(), milliseconds(237));
}

TEST(StepPace, AWaitInVainEndsAtItsLimitSayingHowLong) {
  platform::sim::Desktop desktop;
  StepPace pace(desktop);
  int asked = 0;
  const Outcome outcome = pace.until(milliseconds(300), [&]() -> Outcome {
    ++asked;
    return Mismatch{"done", "not yet"};
  });
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->expected, "done");
  EXPECT_EQ(outcome->found, "not yet after 300 ms");
  EXPECT_EQ(desktop.clock().uptime(), milliseconds(300));
  // Asked again at each beat, once more at the limit.
  EXPECT_GT(asked, 1);
}

}  // namespace
}  // namespace tavilune::app::scenario
