// For the warm-ups' tests: each warm-up runs once a process, so each case runs
// in a death-test process of its own and ends it with what failed, if anything.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavilune::ui::testing {

class ProcessOfItsOwnTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Ends the case's process: 0 when `failure` is empty, else 1 after printing it.
[[noreturn]] inline void endWith(const std::string& failure) {
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  std::exit(failure.empty() ? 0 : 1);
}

}  // namespace tavilune::ui::testing
