// The memory cache keeps the same objects and forgets the oldest beyond its limit.
#include "platform/memory_cache.h"

#include <gtest/gtest.h>

namespace tavilune::platform {
namespace {

TEST(MemoryCache, KeepsTheSameObjectsAndForgetsTheOldestBeyondItsLimit) {
  MemoryCache<int> cache(2);
  EXPECT_EQ(cache.object("a"), nullptr);
  const auto a = std::make_shared<const int>(1);
  cache.set("a", a);
  cache.set("b", std::make_shared<const int>(2));
  EXPECT_EQ(cache.object("a"), a);

  // Setting a kept key again replaces it without making it newer.
  const auto a2 = std::make_shared<const int>(3);
  cache.set("a", a2);
  EXPECT_EQ(cache.object("a"), a2);
  EXPECT_EQ(cache.count(), 2u);

  cache.set("c", std::make_shared<const int>(4));
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_EQ(cache.object("a"), nullptr);
  EXPECT_NE(cache.object("b"), nullptr);
  EXPECT_NE(cache.object("c"), nullptr);
}

}  // namespace
}  // namespace tavilune::platform
