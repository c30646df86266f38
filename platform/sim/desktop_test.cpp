// The live desktop: its loop sleeps until work arrives, from any thread.
#include "platform/sim/desktop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tavilune::platform::sim {
namespace {

TEST(DesktopTest, LiveLoopWakesForWorkPostedFromAnotherThreadAndRunsItOnMain) {
  Desktop desktop(Desktop::Mode::Live);
  Executor& executor = desktop.executor();
  std::vector<int> ran;
  bool onMain = false;
  std::thread helper;
  executor.main().post([&] {
    ran.push_back(1);
    helper = std::thread([&] {
      executor.main().post([&] {
        onMain = executor.isMainThread();
        ran.push_back(2);
      });
    });
  });
  desktop.run([&] { return ran.size() == 2; });
  helper.join();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace tavilune::platform::sim
