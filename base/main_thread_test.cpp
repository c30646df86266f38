// Telling the main thread from other threads and from work standing in for one.
#include "base/main_thread.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavilune::base {
namespace {

TEST(MainThreadTest, OnlyTheStartingThreadOutsideStandInWorkIsMain) {
  EXPECT_TRUE(isMainThread());
  {
    StandInForOtherThread serialWork;
    EXPECT_FALSE(isMainThread());
    {
      StandInForOtherThread nested;
      EXPECT_FALSE(isMainThread());
    }
    EXPECT_FALSE(isMainThread());  // the outer stand-in still holds
  }
  EXPECT_TRUE(isMainThread());

  bool helperIsMain = true;
  std::thread helper([&] { helperIsMain = isMainThread(); });
  helper.join();
  EXPECT_FALSE(helperIsMain);
}

TEST(MainThreadDeathTest, CheckStopsTheProcessOffTheMainThread) {
  EXPECT_DEATH(
      {
        std::thread helper([] { TAVILUNE_CHECK_MAIN_THREAD(); });
        helper.join();
      },
      "invariant broken at .*isMainThread");
}

}  // namespace
}  // namespace tavilune::base
