// Order of posted and delayed work, and the life of timers.
#include "platform/executor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;

TEST(ExecutorTest, PostedWorkNeverRunsInlineAndRunsInPostingOrder) {
  sim::Desktop desktop;
  std::vector<std::string> ran;
  Queue& main = desktop.executor().main();
  main.post([&] {
    ran.push_back("a");
    main.post([&] { ran.push_back("c"); });
    ran.push_back("a-end");
  });
  main.post([&] { ran.push_back("b"); });
  EXPECT_TRUE(ran.empty());
  desktop.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "a-end", "b", "c"}));
}

}  // namespace
}  // namespace tavilune::platform
