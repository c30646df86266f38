/*
 * Binds callbacks through a WeakCallbacks, then destroys its owner or invalidates it, and checks
 * what later calls do and answer.
 */
#include "base/weak_callbacks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace tavilune::base {
namespace {

struct Owner {
  int calls = 0;
  WeakCallbacks callbacks;
};

TEST(WeakCallbacks, ABoundCallbackCallsThroughWhileItsOwnerLives) {
  auto owner = std::make_unique<Owner>();
  // The lambda holds a plain reference to the owner, so it may run only while the owner lives; the
  // wrapper from bind checks that first.
  std::function<int(int)> add = owner->callbacks.bind([&owner = *owner](int by) {
    owner.calls += by;
    return owner.calls;
  });
  EXPECT_EQ(add(2), 2);
  EXPECT_EQ(add(3), 5);
}

TEST(WeakCallbacks, OnceTheOwnerIsGoneACallbackDoesNothingAndAnswersTheDefault) {
  int calls = 0;
  auto owner = std::make_unique<Owner>();
  // The counter lives outside the owner, so it can still be read after the reset.
  std::function<void()> tick = owner->callbacks.bind([&calls] { ++calls; });
  std::function<bool()> asks = owner->callbacks.bind([] { return true; });
  std::function<std::optional<int>()> reads =
      owner->callbacks.bind([] { return std::optional<int>(7); });
  std::function<int()> counts = owner->callbacks.bindOr(-1, [] { return 3; });
  EXPECT_TRUE(asks());
  EXPECT_EQ(counts(), 3);
  owner.reset();
  tick();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(asks());
  EXPECT_EQ(reads(), std::nullopt);
  EXPECT_EQ(counts(), -1);
}

TEST(WeakCallbacks, InvalidateSilencesEarlierCallbacksButNotLaterOnes) {
  WeakCallbacks callbacks;
  int calls = 0;
  auto before = callbacks.bind([&calls] { ++calls; });
  // Taken before invalidate, so it watches the old token and reports the owner gone although
  // `callbacks` still lives.
  const WeakCallbacks::Watch watched = callbacks.watch();
  callbacks.invalidate();
  auto after = callbacks.bind([&calls] { calls += 10; });
  before();
  after();
  EXPECT_EQ(calls, 10);
  EXPECT_TRUE(watched.ownerIsGone());
  EXPECT_FALSE(callbacks.watch().ownerIsGone());
}

}  // namespace
}  // namespace tavilune::base
