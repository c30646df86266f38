// The capped wait of every limited main-thread wait under the key budget.
#include "kit/Paste/key_budget.h"

#include <gtest/gtest.h>

#include "platform/virtual_clock.h"

namespace tavilune::kit {
namespace {

TEST(KeyBudget, CapsAWaitToWhatIsLeftOnTheMainThreadOnly) {
  struct Case {
    int64_t limit;
    std::optional<uint64_t> deadline;
    uint64_t now;
    bool main;
    int64_t wait;
  };
  const Case cases[] = {
      {60, std::nullopt, 1'000'000, true, 60},        // no deadline
      {60, 200'000'000, 179'300'000, false, 60},      // another thread
      {60, 200'000'000, 179'300'000, true, 20},       // 20.7 ms left
      {60, 200'000'000, 200'000'000, true, 0},        // deadline now
      {60, 200'000'000, 250'000'000, true, 0},        // passed
      {5, 200'000'000, 100'000'000, true, 5},         // the limit is smaller
      {-5, std::nullopt, 0, true, 0},                 // a negative limit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyBudget::cappedWaitMs(c.limit, c.deadline, c.now, c.main), c.wait)
        << c.limit << " at " << c.now;
  }
}

TEST(KeyBudget, ANestedAnswerCannotLengthenTheOuterOne) {
  platform::VirtualClock clock;
  KeyBudget budget(clock, [] { return true; });
  {
    KeyBudget::Answer outer(budget);
    const auto outerDeadline = budget.deadline;
    EXPECT_EQ(outerDeadline, KeyBudget::budgetNanoseconds);
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(budget.cappedWaitMs(60), 50);
    {
      KeyBudget::Answer inner(budget);
      EXPECT_EQ(budget.cappedWaitMs(60), 60);
    }
    EXPECT_EQ(budget.deadline, outerDeadline);
  }
  EXPECT_FALSE(budget.deadline);
}

}  // namespace
}  // namespace tavilune::kit
