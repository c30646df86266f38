/*
 * Breaks a check inside a death test's child process and matches its stderr against a pattern.
 */
#include "base/check.h"

#include <gtest/gtest.h>

namespace tavilune::base {
namespace {

TEST(CheckDeathTest, BrokenInvariantStopsTheProcessNamingTheCondition) {
  int waiting = 1;
  EXPECT_DEATH(TAVILUNE_CHECK(waiting == 0),
               "invariant broken at .*check_test.cpp:[0-9]+: waiting == 0");
}

}  // namespace
}  // namespace tavilune::base
