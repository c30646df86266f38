/*
 * Checks the limits and pauses of a destination run through tables of inputs and expected results,
 * and which outcomes consume an item through a sweep over the outcome values. The cases share no
 * state, so a row can be added or moved freely. A trace names the row or value in a failure
 * message.
 */
#include "core/destinations/destination_limits.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

// The rows make each of the three bounds the smallest in turn. With 40 requested and 30 waiting
// the cap of 20 decides, and with 5 requested and 3 waiting the list does.
TEST(DestinationLimitsTest, RoundLimitIsCappedByRequestWaitingAndTwenty) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> requested;
    std::uint64_t waiting;
    std::uint32_t expected;
  } cases[] = {
      {"nothing requested", std::nullopt, 3, 3},
      {"nothing requested, many waiting", std::nullopt, 25, 20},
      {"more requested than waiting", 5, 3, 3},
      {"fewer requested than waiting", 2, 9, 2},
      {"zero requested", 0, 9, 0},
      {"negative requested", -3, 9, 0},
      {"large request", 40, 30, 20},
      {"nothing waits", 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(destination_round_limit(c.requested, c.waiting), c.expected);
  }
}

// The two rows with nothing waiting guard the order of the checks: the answer must be 0 there even
// for a current value of -1, which would otherwise be raised to 1.
TEST(DestinationLimitsTest, ClampedLimitOffersAtLeastOneWhileSomethingWaits) {
  struct Case {
    const char* name;
    std::int64_t current;
    std::uint64_t waiting;
    std::uint32_t expected;
  } cases[] = {
      {"negative current", -3, 4, 1},
      {"zero current", 0, 4, 1},
      {"above waiting", 9, 4, 4},
      {"within", 3, 4, 3},
      {"above twenty", 30, 40, 20},
      {"nothing waits", 5, 0, 0},
      {"nothing waits, negative current", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(destination_round_limit_clamped(c.current, c.waiting), c.expected);
  }
}

// The values lie below, on and above the minimum of 120, so both sides of the maximum are covered.
TEST(DestinationLimitsTest, StepSpacingNeverFallsBelowTheMinimum) {
  EXPECT_EQ(destination_step_spacing_ms(0), 120u);
  EXPECT_EQ(destination_step_spacing_ms(50), 120u);
  EXPECT_EQ(destination_step_spacing_ms(120), 120u);
  EXPECT_EQ(destination_step_spacing_ms(300), 300u);
}

// The configured pause is 250, so a result is either that or 0. The row with Confirmed and no next
// step shows that a sent paste alone is not enough.
TEST(DestinationLimitsTest, OnlyASentStepWithAStepAfterItPauses) {
  struct Case {
    StepOutcome outcome;
    bool has_next_step;
    std::uint64_t expected;
  } cases[] = {
      {StepOutcome::Confirmed, true, 250},
      {StepOutcome::CommandSent, true, 250},
      {StepOutcome::LikelyInserted, true, 250},
      {StepOutcome::Confirmed, false, 0},
      {StepOutcome::Skipped, true, 0},
      {StepOutcome::Cancelled, true, 0},
      {StepOutcome::Failed, true, 0},
      {StepOutcome::Permission, true, 0},
      {StepOutcome::FileValidationFailed, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    EXPECT_EQ(destination_spacing(c.outcome, c.has_next_step, 250), c.expected);
  }
}

TEST(DestinationLimitsTest, OnlyAConfirmedPasteConsumesAndOnlyWhenRemovingIsOn) {
  // The sweep relies on FileValidationFailed having the highest value; an outcome placed after it
  // would go untested.
  for (int raw = 0; raw <= static_cast<int>(StepOutcome::FileValidationFailed); ++raw) {
    const auto outcome = static_cast<StepOutcome>(raw);
    SCOPED_TRACE(raw);
    EXPECT_EQ(destination_consumes(outcome, true), outcome == StepOutcome::Confirmed);
    EXPECT_FALSE(destination_consumes(outcome, false));
  }
}

}  // namespace
}  // namespace tavilune::core
