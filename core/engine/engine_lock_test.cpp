/*
 * Checks the engine lock alone, with small lambdas standing in for engine calls: an answer passes
 * through, a throw leaves as an EngineFailure and poisons that one lock, and bodies from several
 * threads run one at a time.
 */
#include "core/engine/engine_lock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace tavilune::core {
namespace {

TEST(EngineLock, ReturnsWhatTheBodyAnswers) {
  EngineLock lock;
  EXPECT_EQ(lock.run([] { return 7; }), 7);
  int touched = 0;
  lock.run([&] { touched = 1; });
  EXPECT_EQ(touched, 1);
}

TEST(EngineLock, AFailingBodyReportsItsMessageAsAnEngineFailure) {
  EngineLock lock;
  try {
    lock.run([]() -> int { throw std::logic_error("cursor past the end"); });
    FAIL() << "the failure did not leave the call";
  } catch (const EngineFailure& failure) {
    EXPECT_STREQ(failure.what(), "cursor past the end");
  }
}

TEST(EngineLockDeathTest, ACallAfterAFailureStopsTheProcessBeforeItsBodyRuns) {
  // The expected text is the name of the local variable that stop_if_poisoned checks, so renaming
  // it there breaks this test.
  EXPECT_DEATH(
      {
        EngineLock lock;
        try {
          lock.run([] { throw std::runtime_error("broken"); });
        } catch (const EngineFailure&) {
        }
        lock.run([] { std::fputs("body ran\n", stderr); });
      },
      "engine_failed_in_an_earlier_call");
}

TEST(EngineLock, ASecondLockIsNotPoisonedByAnotherOnesFailure) {
  EngineLock failing;
  EngineLock other;
  EXPECT_THROW(failing.run([] { throw std::runtime_error("broken"); }), EngineFailure);
  EXPECT_EQ(other.run([] { return 1; }), 1);
}

TEST(EngineLock, BodiesOfConcurrentCallsNeverInterleave) {
  EngineLock lock;
  int inside = 0;
  int overlaps = 0;
  long total = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        lock.run([&] {
          // These counters are plain integers guarded by the lock alone. Two bodies running
          // together could see inside at 2, and lost additions would leave total short of 4 * 2000
          // = 8000.
          if (++inside != 1) ++overlaps;
          ++total;
          --inside;
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(total, 8000);
}

}  // namespace
}  // namespace tavilune::core
