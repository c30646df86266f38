/*
 * Checks how tally sorts outcomes into groups by position, and which outcomes count as sent.
 */
#include "core/destinations/run_tally.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

using O = StepOutcome;

TEST(RunTallyTest, SortsEachOutcomeIntoItsGroup) {
  struct Case {
    const char* name;
    std::vector<StepOutcome> outcomes;
    Tally expected;
  } cases[] = {
      {"empty", {}, {}},
      {"mixed", {O::Confirmed, O::Failed, O::CommandSent, O::Cancelled}, {{0}, {2}, {1}, true}},
      {"every unresolved case",
       {O::Unavailable, O::Permission, O::Unsupported, O::Failed, O::FileValidationFailed},
       {{}, {}, {0, 1, 2, 3, 4}, false}},
      {"skipped and cancelled are in no group", {O::Skipped, O::Cancelled}, {}},
      {"succeeded without failure",
       {O::LikelyInserted, O::CommandSent, O::Confirmed},
       {{0, 2}, {1}, {}, false}},
      {"sent and failed only is no partial failure",
       {O::CommandSent, O::Failed},
       {{}, {0}, {1}, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tally(c.outcomes), c.expected);
  }
}

TEST(RunTallyTest, SentMeansTheThreeLeavingCasesOnly) {
  // The loop needs FileValidationFailed to stay the last enumerator, or later values go untested;
  // the bound of 2 needs the three sent outcomes to stay first.
  for (int raw = 0; raw <= static_cast<int>(O::FileValidationFailed); ++raw) {
    const auto outcome = static_cast<O>(raw);
    SCOPED_TRACE(raw);
    EXPECT_EQ(destination_outcome_sent(outcome), raw <= 2);
  }
}

}  // namespace
}  // namespace tavilune::core
