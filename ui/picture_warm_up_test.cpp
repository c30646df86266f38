#include "ui/picture_warm_up.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/picture_pool.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::ui {
namespace {

// The warm-up is once a process, so each case runs in a process of its own.
class PictureWarmUpTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

constexpr std::size_t kMB = std::size_t{1} << 20;

TEST_F(PictureWarmUpTest, PreparesTheSharedPoolOnceAProcess) {
  EXPECT_EXIT(
      {
        PictureWarmUp::begin(2 * kMB);
        PictureWarmUp::begin(5 * kMB);
        PictureWarmUp::waitForThread();
        if (PicturePool::shared().preparedBytes() != 2 * kMB) endWith("not the first warm-up's memory");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PictureWarmUpTest, AnEmptyBeginningLeavesEveryLaterOneOut) {
  EXPECT_EXIT(
      {
        PictureWarmUp::begin(0);
        PictureWarmUp::begin(2 * kMB);
        PictureWarmUp::waitForThread();
        if (PicturePool::shared().preparedBytes() != 0) endWith("memory was prepared after an empty warm-up");
        endWith("");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::ui
