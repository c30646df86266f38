/*
 * Follows a queue from idle through holding to drained or flushed, and checks that order survives
 * both ways in and that the capacity binds only `holdIfActive`.
 */
#include "kit/Input/key_hold_queue.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

using Queue = KeyHoldQueue<int>;

TEST(KeyHoldQueueTest, HoldsInOrderAcrossBothWaysIn) {
  Queue queue(96);
  // Counts the builds, since a key that is not accepted must not be built: of the keys 0, 2 and 4
  // only 2 is.
  int built = 0;
  auto build = [&](int key) {
    return [&built, key] {
      ++built;
      return key;
    };
  };
  EXPECT_EQ(queue.holdIfActive(build(0)), Queue::HoldResult::notHolding);
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(queue.hold(1));
  EXPECT_EQ(queue.holdIfActive(build(2)), Queue::HoldResult::held);
  EXPECT_FALSE(queue.hold(3));
  EXPECT_EQ(queue.count(), 3);
  EXPECT_EQ(queue.next(), 1);
  EXPECT_EQ(queue.next(), 2);
  EXPECT_EQ(queue.next(), 3);
  EXPECT_TRUE(queue.isActive());  // the last key is still being replayed
  EXPECT_EQ(queue.next(), std::nullopt);
  EXPECT_FALSE(queue.isActive());
  EXPECT_EQ(queue.holdIfActive(build(4)), Queue::HoldResult::notHolding);
  EXPECT_EQ(built, 1);
}

TEST(KeyHoldQueueTest, AtCapacityOnlyHoldTakesMore) {
  Queue queue(96);
  EXPECT_TRUE(queue.hold(0));
  // Key 0 and the keys 1 to 95 make exactly 96, so the next `holdIfActive` overflows.
  for (int key = 1; key < 96; ++key) {
    ASSERT_EQ(queue.holdIfActive([key] { return key; }), Queue::HoldResult::held);
  }
  bool built = false;
  EXPECT_EQ(queue.holdIfActive([&] {
    built = true;
    return 96;
  }),
            Queue::HoldResult::overflow);
  EXPECT_FALSE(built);
  EXPECT_FALSE(queue.hold(97));
  EXPECT_EQ(queue.count(), 97);

  auto flushed = queue.flush();
  ASSERT_EQ(flushed.size(), 97u);
  // Key 96 was refused, so index 96 holds key 97.
  for (int i = 0; i < 96; ++i) EXPECT_EQ(flushed[static_cast<size_t>(i)], i);
  EXPECT_EQ(flushed.back(), 97);
  EXPECT_EQ(queue.count(), 0);
  EXPECT_FALSE(queue.isActive());
  EXPECT_TRUE(queue.flush().empty());
}

}  // namespace
}  // namespace tavilune::kit
