// A table of calls to a pointer machine, each with the events it must
// answer, played in order; a failure names the step.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tavilune::kit::testing {

// `call(machine, step)` makes the step's call; `step.out` is what it must answer.
template <class Machine, class Step, class Call>
void playScript(Machine& machine, const std::vector<Step>& steps, Call call) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(call(machine, steps[i]), steps[i].out) << "step " << i;
  }
}

}  // namespace tavilune::kit::testing
